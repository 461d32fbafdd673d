import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { warningOutline } from 'ionicons/icons';
import { NavIcon } from '@/components/navigation/NavIcon';
import styles from './StatusScreen.module.css';

interface ErrorScreenProps {
  onRetry: () => void;
}

export function ErrorScreen({ onRetry }: ErrorScreenProps) {
  const { t } = useTranslation('common');
  const navigate = useNavigate();
  return (
    <div className={styles.screen} role="alert" data-testid="error-screen">
      <NavIcon icon={warningOutline} size={64} className={styles.icon} />
      <h1 className={styles.title}>{t('errorBoundary.title')}</h1>
      <p className={styles.description}>{t('errorBoundary.description')}</p>
      <div className={styles.actions}>
        <button type="button" className={styles.primary} onClick={onRetry}>
          {t('errorBoundary.retry')}
        </button>
        <button type="button" className={styles.secondary} onClick={() => navigate('/', { replace: true })}>
          {t('errorBoundary.backHome')}
        </button>
      </div>
    </div>
  );
}
