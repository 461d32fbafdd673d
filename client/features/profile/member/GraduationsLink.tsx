import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { chevronForwardOutline, ribbonOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import styles from './MemberProfile.module.css';

export function GraduationsLink({ userId }: { userId: number }) {
  const { t } = useTranslation('profile');
  const navigate = useNavigate();
  return (
    <button type="button" className={styles.linkRow} onClick={() => navigate(`/graduation-history/${userId}`)}>
      <Icon icon={ribbonOutline} size={22} color="var(--color-primary)" />
      <span className={styles.linkText}>
        <span className={styles.linkTitle}>{t('userProfile.graduations.title')}</span>
        <span className={styles.muted}>{t('userProfile.graduations.subtitle')}</span>
      </span>
      <Icon icon={chevronForwardOutline} size={18} color="var(--color-textSecondary)" />
    </button>
  );
}
