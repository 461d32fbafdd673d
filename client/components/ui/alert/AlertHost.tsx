import { useEffect, useId, useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { alertButtonKinds, type AlertButton } from './alertRules';
import { useAlertStore } from './alertStore';
import styles from './AlertHost.module.css';

/** Draws the one in-page alert; mount once inside the theme provider. */
export function AlertHost() {
  const { t } = useTranslation();
  const current = useAlertStore((s) => s.current);
  const dismiss = useAlertStore((s) => s.dismiss);
  const titleId = useId();
  const messageId = useId();
  const actionsRef = useRef<HTMLDivElement>(null);

  useEscapeKey(dismiss, current !== null);

  useEffect(() => {
    if (!current) return;
    const buttons = actionsRef.current?.querySelectorAll('button');
    buttons?.[buttons.length - 1]?.focus();
  }, [current]);

  if (!current) return null;
  const kinds = alertButtonKinds(current.buttons);

  // Close first so an action may open the next alert.
  const press = (button: AlertButton) => {
    dismiss();
    button.onPress?.();
  };

  return (
    <div className={styles.overlay}>
      <div
        role="alertdialog"
        aria-modal="true"
        aria-labelledby={current.title ? titleId : undefined}
        aria-describedby={current.message ? messageId : undefined}
        className={styles.dialog}
      >
        {current.title || current.message ? (
          <div className={styles.body}>
            {current.title ? <h2 id={titleId} className={styles.title}>{current.title}</h2> : null}
            {current.message ? <p id={messageId} className={styles.message}>{current.message}</p> : null}
          </div>
        ) : null}
        <div ref={actionsRef} className={styles.actions}>
          {current.buttons.map((button, index) => (
            <button
              key={index}
              type="button"
              data-kind={kinds[index]}
              className={`${styles.button} ${styles[kinds[index]]}`}
              onClick={() => press(button)}
            >
              {button.text ?? t('common:buttons.ok')}
            </button>
          ))}
        </div>
      </div>
    </div>
  );
}
