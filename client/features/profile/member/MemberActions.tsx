import { useTranslation } from 'react-i18next';
import { Button } from '@/components/ui/Button';
import { ProfileCard } from './ProfileCard';
import type { useMemberProfileActions } from './useMemberProfileActions';
import styles from './MemberProfile.module.css';

type Actions = ReturnType<typeof useMemberProfileActions>;

/** The owner's tools on a member he runs, without "Edit profile" where the header already has it. */
export function ManagedActionButtons({ actions, withEditProfile }: { actions: Actions; withEditProfile: boolean }) {
  const { t } = useTranslation('profile');
  return (
    <div className={styles.buttons}>
      {withEditProfile ? <Button title={t('userProfile.actions.editProfile')} variant="primary" fullWidth onClick={actions.editProfile} /> : null}
      <Button title={t('userProfile.actions.editCondition')} variant="secondary" fullWidth onClick={actions.editCondition} />
      <Button title={t('userProfile.actions.transfer')} variant="secondary" fullWidth onClick={actions.transfer} />
      <Button title={t('userProfile.actions.exclude')} variant="outline-destructive" fullWidth onClick={() => void actions.exclude()} />
      <Button title={t('userProfile.actions.delete')} variant="outline-destructive" fullWidth onClick={() => void actions.remove()} />
    </div>
  );
}

export function ExcludeButton({ actions }: { actions: Actions }) {
  const { t } = useTranslation('profile');
  return <Button title={t('userProfile.actions.exclude')} variant="outline-destructive" fullWidth onClick={() => void actions.exclude()} />;
}

/** The narrow layout's card for a member without a login of his own. */
export function ManagedAccountCard({ actions }: { actions: Actions }) {
  const { t } = useTranslation('profile');
  return (
    <ProfileCard title={t('userProfile.managed.title')} testId="profile-managed">
      <p className={styles.muted}>{t('userProfile.managed.message')}</p>
      <ManagedActionButtons actions={actions} withEditProfile />
    </ProfileCard>
  );
}

export function ExcludeCard({ actions }: { actions: Actions }) {
  const { t } = useTranslation('profile');
  return (
    <ProfileCard title={t('userProfile.actions.title')}>
      <ExcludeButton actions={actions} />
    </ProfileCard>
  );
}
