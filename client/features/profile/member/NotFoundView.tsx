import { useTranslation } from 'react-i18next';
import { personOutline } from 'ionicons/icons';
import { BackButton } from '@/components/ui/BackButton';
import { Icon } from '@/components/ui/Icon';
import { useDismiss } from '@/components/ui/navigation';
import styles from './MemberProfile.module.css';

/** A profile that does not exist, or that the viewer may not see: the same answer for both. */
export function NotFoundView() {
  const { t } = useTranslation('profile');
  const dismiss = useDismiss();
  return (
    <div className={styles.notFound} data-testid="profile-not-found">
      <div className={styles.notFoundTop}>
        <BackButton onPress={dismiss} />
      </div>
      <Icon icon={personOutline} size={64} color="var(--color-textSecondary)" />
      <h1 className={styles.notFoundTitle}>{t('userProfile.notFound.title')}</h1>
      <p className={styles.muted}>{t('userProfile.notFound.message')}</p>
    </div>
  );
}
