import { useTranslation } from 'react-i18next';
import { Button } from '@/components/ui/Button';
import styles from './DayView.module.css';

/** What a view shows when its classes could not be read. */
export function ScheduleError({ onRetry }: { onRetry: () => void }) {
  const { t } = useTranslation('agenda');
  return (
    <div className={styles.message} role="alert">
      <p>{t('calendar.loadError')}</p>
      <Button title={t('calendar.retry')} variant="secondary" size="small" onClick={onRetry} />
    </div>
  );
}
