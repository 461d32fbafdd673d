import { checkmarkCircle, closeCircle, informationCircle } from 'ionicons/icons';
import { Icon } from '../Icon';
import { useToastStore, type ToastType } from './toastStore';
import styles from './ToastHost.module.css';

const ICONS: Record<ToastType, string> = { success: checkmarkCircle, error: closeCircle, info: informationCircle };

/** Draws the toasts above everything; mount once, last, beside the screens. */
export function ToastHost() {
  const toasts = useToastStore((s) => s.toasts);
  const hide = useToastStore((s) => s.hide);
  if (toasts.length === 0) return null;
  return (
    <div className={styles.host} aria-live="polite">
      {toasts.map((toast) => (
        <div
          key={toast.id}
          role={toast.type === 'error' ? 'alert' : 'status'}
          className={`${styles.toast} ${styles[toast.type]}`}
          onClick={() => hide(toast.id)}
        >
          <Icon icon={ICONS[toast.type]} size={24} color="#ffffff" />
          <div className={styles.texts}>
            {toast.title ? <span className={styles.title}>{toast.title}</span> : null}
            {toast.message ? <span className={styles.message}>{toast.message}</span> : null}
          </div>
        </div>
      ))}
    </div>
  );
}
