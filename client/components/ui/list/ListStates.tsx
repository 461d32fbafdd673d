import { useTranslation } from 'react-i18next';
import { alertCircleOutline, fileTrayOutline } from 'ionicons/icons';
import { isApiError } from '@/services/http/apiError';
import { Button } from '../Button';
import { Icon } from '../Icon';
import { SkeletonPlaceholder } from '../SkeletonPlaceholder';
import styles from './List.module.css';

/** Rows in the shape of the coming items while the first page loads. */
export function ListSkeleton({ rows = 5, rowHeight = 72 }: { rows?: number; rowHeight?: number }) {
  const { t } = useTranslation();
  return (
    <div className={styles.items} role="status" aria-label={t('common:loading')} aria-busy>
      {Array.from({ length: rows }, (_, index) => (
        <SkeletonPlaceholder key={index} variant="section" height={rowHeight} />
      ))}
    </div>
  );
}

export interface EmptyStateProps {
  title: string;
  message?: string;
  /** An icon from `ionicons/icons`; a tray by default. */
  icon?: string;
}

export function EmptyState({ title, message, icon = fileTrayOutline }: EmptyStateProps) {
  return (
    <div className={styles.state}>
      <Icon icon={icon} size={48} className={styles.stateIcon} />
      <p className={styles.stateTitle}>{title}</p>
      {message ? <p className={styles.stateMessage}>{message}</p> : null}
    </div>
  );
}

export interface ErrorStateProps {
  /** The failure; an API error's message is written for people and shown as it is. */
  error: unknown;
  onRetry: () => void;
}

export function ErrorState({ error, onRetry }: ErrorStateProps) {
  const { t } = useTranslation();
  const message = isApiError(error) && error.message ? error.message : t('common:list.loadError');
  return (
    <div className={styles.state} role="alert">
      <Icon icon={alertCircleOutline} size={48} className={styles.errorIcon} />
      <p className={styles.stateMessage}>{message}</p>
      <Button title={t('common:buttons.retry')} variant="secondary" size="small" onClick={onRetry} />
    </div>
  );
}
