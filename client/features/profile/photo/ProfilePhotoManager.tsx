import { useRef } from 'react';
import { useIsMutating } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { HiddenImageInput } from '@/components/ui/HiddenImageInput';
import { useNavigate } from 'react-router';
import { camera, sync } from 'ionicons/icons';
import { Alert } from '@/components/ui/alert/alertStore';
import { Avatar } from '@/components/ui/Avatar';
import { Icon } from '@/components/ui/Icon';
import { apiAddress } from '@/features/academies/pictures';
import { ConditionBadge } from '@/features/profile/condition/ConditionBadge';
import { conditionFormHref } from '@/features/profile/condition/conditions';
import { ownPhotoMutationKeys } from '@/features/users/keys';
import { useDeleteProfilePhoto, useUploadProfilePhoto } from '@/features/users/queries';
import { useImageCropperStore, type CroppedImage } from '@/stores/imageCropperStore';
import { useProfileStore } from '@/stores/profileStore';
import { usePendingPhotoStore } from './pendingPhotoStore';
import { errorMessageOr, shrinkProfilePhoto } from './photoPrep';
import styles from './ProfilePhotoManager.module.css';

export interface ProfilePhotoManagerProps {
  size?: number;
  editable?: boolean;
}

/** The signed-in user's portrait: shows it, and replaces or removes it through the cropper. */
export function ProfilePhotoManager({ size = 120, editable = true }: ProfilePhotoManagerProps) {
  const { t } = useTranslation(['profile', 'common']);
  const navigate = useNavigate();
  const user = useProfileStore((state) => state.user);
  const upload = useUploadProfilePhoto();
  const remove = useDeleteProfilePhoto();
  const input = useRef<HTMLInputElement>(null);
  const localUri = usePendingPhotoStore((state) => state.uri);
  const setLocalUri = usePendingPhotoStore((state) => state.setUri);
  // Counted in the cache, not by this screen's hooks: the upload starts while
  // the cropper is showing and this screen comes back to it running.
  const uploading = useIsMutating({ mutationKey: ownPhotoMutationKeys.upload() }) > 0;
  const deleting = useIsMutating({ mutationKey: ownPhotoMutationKeys.remove() }) > 0;

  if (!user) return null;
  const busy = uploading || deleting;
  const pictureUrl = localUri ?? (user.profilePictureUrl ? apiAddress(user.profilePictureUrl) : null);
  const title = t('photo.title');

  /** Shows the cropped picture at once and starts its upload; `release` runs once the upload has settled. */
  const sendPicture = async (cropped: CroppedImage, release: () => void) => {
    setLocalUri(cropped.uri);
    const image = cropped.width > 0 ? await shrinkProfilePhoto(cropped) : (cropped.blob ?? cropped.uri);
    // A promise, not mutate's callbacks: those are dropped once the screen that started it is gone.
    upload
      .mutateAsync(image)
      .then(
        () => setLocalUri(null),
        (error: unknown) => {
          setLocalUri(null);
          Alert.alert(t('photo.uploadErrorTitle'), errorMessageOr(error, t('photo.uploadFailed')));
        },
      )
      .finally(release);
  };

  const picked = (file: File | undefined) => {
    if (!file) return;
    const source = URL.createObjectURL(file);
    useImageCropperStore.getState().open({
      imageUri: source,
      aspectRatio: 1,
      title,
      // The local addresses stay valid until the upload has read them and the new picture shows.
      onCrop: (cropped) =>
        sendPicture(cropped, () => {
          URL.revokeObjectURL(source);
          if (cropped.uri !== source) URL.revokeObjectURL(cropped.uri);
        }),
      onCancel: () => URL.revokeObjectURL(source),
    });
    navigate('/image-cropper');
  };

  const deletePicture = () => {
    Alert.alert(t('photo.deleteTitle'), t('photo.deleteMessage'), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      {
        text: t('common:buttons.delete'),
        style: 'destructive',
        onPress: () => {
          setLocalUri(null);
          remove.mutateAsync().catch((error: unknown) => Alert.alert(t('photo.errorTitle'), errorMessageOr(error, t('photo.deleteFailed'))));
        },
      },
    ]);
  };

  const press = () => {
    if (!editable || busy) return;
    if (!pictureUrl) {
      input.current?.click();
      return;
    }
    Alert.alert(title, undefined, [
      { text: t('photo.edit'), onPress: () => input.current?.click() },
      { text: t('photo.delete'), style: 'destructive', onPress: deletePicture },
      { text: t('common:buttons.cancel'), style: 'cancel' },
    ]);
  };

  const name = `${user.firstName ?? ''} ${user.lastName ?? ''}`.trim();
  const portrait = <Avatar size={size} photoUrl={pictureUrl} beltColor={user.beltColor} label={name || title} />;

  return (
    <div className={styles.manager}>
      <div className={styles.frame} style={{ width: size, height: size }}>
        {editable ? (
          <button type="button" className={styles.press} onClick={press} aria-label={t('photo.changeLabel')} aria-busy={busy} data-testid="profile-photo">
            {portrait}
          </button>
        ) : (
          portrait
        )}
        {busy ? (
          <span className={styles.busy} aria-hidden="true">
            <Icon icon={sync} size={Math.round(size * 0.3)} color="#ffffff" className={styles.spin} />
          </span>
        ) : null}
        {editable && !busy ? (
          <span className={styles.camera} aria-hidden="true">
            <Icon icon={camera} size={Math.max(12, Math.round(size * 0.14))} color="var(--color-primaryForeground)" />
          </span>
        ) : null}
        {user.condition && !busy ? (
          <button
            type="button"
            className={styles.condition}
            onClick={() => navigate(conditionFormHref(user.id, user.condition, user.conditionDescription))}
          >
            <ConditionBadge condition={user.condition} size="overlay-large" />
          </button>
        ) : null}
      </div>
      {busy ? (
        <p className={styles.caption} role="status">
          {uploading ? t('photo.uploading') : t('photo.deleting')}
        </p>
      ) : editable ? (
        <p className={styles.caption}>{t('photo.tapToEdit')}</p>
      ) : null}
      {editable ? (
        <HiddenImageInput ref={input} accept="image/*" testId="profile-photo-input" onPick={picked} />
      ) : null}
    </div>
  );
}
