import { useTranslation } from 'react-i18next';
import { UserRoleStatus } from '@/features/academies/types';
import styles from './Members.module.css';

/** "Managed", "Pending" or "Blocked" beside the member's name. */
export function MemberBadges({ status }: { status: string | undefined }) {
  const { t } = useTranslation('members');
  if (status === UserRoleStatus.OwnerManaged) return <span className={styles.badge}>{t('badges.managed')}</span>;
  if (status === UserRoleStatus.PendingForApproval) return <span className={`${styles.badge} ${styles.badgeWarning}`}>{t('badges.pending')}</span>;
  if (status === UserRoleStatus.Blocked) return <span className={`${styles.badge} ${styles.badgeError}`}>{t('badges.blocked')}</span>;
  return null;
}
