import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { EmailVerificationBanner } from '@/features/auth/EmailVerificationBanner';
import { Button } from '@/components/ui/Button';
import { useActiveAcademy } from '@/features/profile/useRoles';
import { useProfileStore } from '@/stores/profileStore';
import { AcademySwitcherButton } from './AcademySwitcher';
import { UserRoleStatus } from './types';
import styles from './AcademyScreens.module.css';

/** A signed-in user who belongs to no academy yet. */
export function NoAcademyView() {
  const { t } = useTranslation('academy');
  const navigate = useNavigate();
  return (
    <div className={styles.centered} data-testid="no-academy">
      <h1 className={styles.title}>{t('noAcademy.title')}</h1>
      <p className={styles.hint}>{t('noAcademy.message')}</p>
      <Button title={t('noAcademy.join')} size="large" fullWidth onClick={() => navigate('/join-academy')} />
      <Button title={t('noAcademy.create')} variant="secondary" size="large" fullWidth onClick={() => navigate('/create-academy')} />
    </div>
  );
}

/** The creator of an academy the platform's team has not approved yet. */
export function PendingAcademyView() {
  const { t } = useTranslation('academy');
  const unverified = useProfileStore((state) => state.user?.status === 'pending');
  return (
    <div className={styles.centered} data-testid="pending-academy">
      <span className={styles.badge}>{t('pendingAcademy.badge')}</span>
      <h1 className={styles.title}>{t('pendingAcademy.title')}</h1>
      <p className={styles.hint}>{t('pendingAcademy.message')}</p>
      {unverified ? <p className={styles.hint}>{t('pendingAcademy.checkEmail')}</p> : null}
    </div>
  );
}

/** A member whose request waits for the academy, or whose access the academy has blocked. */
export function PendingApprovalView({ status }: { status: string | null }) {
  const { t } = useTranslation('academy');
  const navigate = useNavigate();
  const academy = useActiveAcademy();
  const unverified = useProfileStore((state) => state.user?.status === 'pending');
  const blocked = status === UserRoleStatus.Blocked;
  return (
    <div className={styles.centered} data-testid={blocked ? 'membership-blocked' : 'membership-pending'}>
      <AcademySwitcherButton />
      <h1 className={styles.title}>{blocked ? t('pendingApproval.blockedTitle') : t('pendingApproval.pendingTitle')}</h1>
      {academy?.name ? <p className={styles.sectionTitle}>{academy.name}</p> : null}
      <p className={styles.hint}>{blocked ? t('pendingApproval.blockedMessage') : t('pendingApproval.pendingMessage')}</p>
      {blocked ? null : (
        <>
          <p className={styles.hint}>{t('pendingApproval.completeProfileHint')}</p>
          <Button title={t('pendingApproval.completeProfile')} variant="secondary" onClick={() => navigate('/edit-profile')} />
          {unverified ? <EmailVerificationBanner /> : null}
        </>
      )}
    </div>
  );
}
