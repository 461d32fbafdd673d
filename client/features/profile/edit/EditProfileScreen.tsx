import { useTranslation } from 'react-i18next';
import { trashOutline } from 'ionicons/icons';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { tripleConfirm } from '@/features/members/tripleConfirm';
import { useDeleteAccount } from '@/features/users/queries';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { useProfileStore } from '@/stores/profileStore';
import { ProfilePhotoManager } from '../photo/ProfilePhotoManager';
import { errorMessageOr } from '../photo/photoPrep';
import { ProfileEditForm } from './ProfileEditForm';
import styles from './EditProfile.module.css';

/** The signed-in user edits his own account, or deletes it. */
export function EditProfileScreen() {
  const { t } = useTranslation(['profile', 'common']);
  const dismiss = useDismiss();
  useEscapeKey(dismiss);
  const user = useProfileStore((state) => state.user);
  const deleteAccount = useDeleteAccount();

  if (!user) return null;

  const askToDelete = async () => {
    const cancel = t('common:buttons.cancel');
    const confirmed = await tripleConfirm([
      { title: t('editProfile.deleteAccount.title'), message: t('editProfile.deleteAccount.first'), confirmText: t('common:buttons.continue'), cancelText: cancel },
      { title: t('editProfile.deleteAccount.secondTitle'), message: t('editProfile.deleteAccount.second'), confirmText: t('editProfile.deleteAccount.understood'), cancelText: cancel },
      { title: t('editProfile.deleteAccount.finalTitle'), message: t('editProfile.deleteAccount.final'), confirmText: t('common:buttons.delete'), cancelText: cancel },
    ]);
    if (!confirmed) return;
    deleteAccount.mutate(undefined, {
      onError: (error) => Alert.alert(t('editProfile.errorTitle'), errorMessageOr(error, t('editProfile.deleteAccount.failed'))),
    });
  };

  return (
    <div className={styles.screen}>
      <ModalHeader title={t('editProfile.title')} />
      <div className={styles.body}>
        <section className={styles.card} aria-labelledby="profile-photo-title">
          <h2 id="profile-photo-title" className={styles.cardTitle}>
            {t('photo.title')}
          </h2>
          <ProfilePhotoManager size={100} />
        </section>
        <ProfileEditForm key={user.id} user={user} onSaved={dismiss} />
        <Button
          type="button"
          variant="outline-destructive"
          fullWidth
          leftIcon={trashOutline}
          title={t('editProfile.deleteAccount.title')}
          loading={deleteAccount.isPending}
          onClick={() => void askToDelete()}
        />
      </div>
    </div>
  );
}
