import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { helpCircleOutline } from 'ionicons/icons';
import { NavIcon } from '@/components/navigation/NavIcon';
import styles from './StatusScreen.module.css';

export function NotFoundScreen() {
  const { t } = useTranslation('common');
  const navigate = useNavigate();
  return (
    <div className={styles.screen} data-testid="not-found-screen">
      <NavIcon icon={helpCircleOutline} size={64} className={styles.icon} />
      <h1 className={styles.title}>{t('notFoundScreen.title')}</h1>
      <p className={styles.description}>{t('notFoundScreen.description')}</p>
      <div className={styles.actions}>
        <button type="button" className={styles.primary} onClick={() => navigate('/', { replace: true })}>
          {t('notFoundScreen.backHome')}
        </button>
      </div>
    </div>
  );
}
