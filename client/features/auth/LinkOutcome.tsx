import type { ReactNode } from 'react';
import { alertCircleOutline, checkmarkCircleOutline, closeCircleOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import styles from './AuthScreen.module.css';

export type OutcomeKind = 'success' | 'failure' | 'invalid' | 'pending';

const ICONS: Record<Exclude<OutcomeKind, 'pending'>, string> = {
  success: checkmarkCircleOutline,
  failure: closeCircleOutline,
  invalid: alertCircleOutline,
};

/** The centred end state of a mailed link's screen: an icon, a title, a message and its buttons. */
export function LinkOutcome({ kind, title, message, children }: { kind: OutcomeKind; title?: string; message: string; children?: ReactNode }) {
  return (
    <div className={`${styles.screen} ${styles.centered}`} role={kind === 'pending' ? 'status' : undefined}>
      {kind === 'pending' ? (
        <span className={styles.spinner} aria-hidden />
      ) : (
        <div className={`${styles.iconCircle} ${kind === 'success' ? '' : styles.iconCircleError}`}>
          <Icon icon={ICONS[kind]} size={40} />
        </div>
      )}
      {title ? <h1 className={styles.title}>{title}</h1> : null}
      <p className={styles.subtitle}>{message}</p>
      {children ? <div className={styles.actions}>{children}</div> : null}
    </div>
  );
}
