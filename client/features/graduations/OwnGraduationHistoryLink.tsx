import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { ribbonOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { useProfileStore } from '@/stores/profileStore';
import styles from './GraduationScreens.module.css';

/** The signed-in user's way to his own belt history. */
export function OwnGraduationHistoryLink() {
  const { t } = useTranslation('graduations');
  const userId = useProfileStore((state) => state.user?.id);
  if (!userId) return null;
  return (
    <Link className={styles.historyLink} to={`/graduation-history/${userId}`}>
      <Icon icon={ribbonOutline} size={20} />
      {t('history.title')}
    </Link>
  );
}
