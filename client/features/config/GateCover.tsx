import { useEffect, useId, useRef, type ReactNode } from 'react';
import { Icon } from '@/components/ui/Icon';
import { H3 } from '@/components/ui/Text';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import styles from './VersionGate.module.css';

const TITLE_STYLE = { marginBottom: 12 };

interface GateCoverProps {
  icon: string;
  title: string;
  message: string;
  children?: ReactNode;
}

/** A full-window screen the user cannot dismiss; it goes only when the gate says so. */
export function GateCover({ icon, title, message, children }: GateCoverProps) {
  const titleId = useId();
  const messageId = useId();
  const content = useRef<HTMLDivElement>(null);

  // Escape must not reach a modal screen underneath and close it unseen.
  useEscapeKey(() => {});

  useEffect(() => {
    content.current?.focus();
  }, []);

  return (
    <div className={styles.cover}>
      <div
        ref={content}
        className={styles.content}
        role="alertdialog"
        aria-modal="true"
        aria-labelledby={titleId}
        aria-describedby={messageId}
        tabIndex={-1}
      >
        <div className={styles.iconCircle}>
          <Icon icon={icon} size={64} />
        </div>
        <H3 id={titleId} style={TITLE_STYLE}>
          {title}
        </H3>
        <p id={messageId} className={styles.message}>
          {message}
        </p>
        {children ? <div className={styles.actions}>{children}</div> : null}
      </div>
    </div>
  );
}
