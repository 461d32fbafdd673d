import { useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { HiddenImageInput } from '@/components/ui/HiddenImageInput';
import { useNavigate } from 'react-router';
import { Button } from '@/components/ui/Button';
import { apiAddress } from '@/features/academies/pictures';
import { cropAndResizeImage } from '@/features/images/cropImage';
import { useImageCropperStore } from '@/stores/imageCropperStore';
import styles from './Members.module.css';

export const MEMBER_PHOTO_SIZE = 150;
const MEMBER_PHOTO_QUALITY = 0.8;

interface Props {
  url: string | null;
  onPick: (photo: Blob | string) => void;
  onRemove?: () => void;
  busy?: boolean;
}

/** A square member photo: chosen from a file, framed in the cropper, sent as a small JPEG. */
export function MemberPhotoField({ url, onPick, onRemove, busy = false }: Props) {
  const { t } = useTranslation('members');
  const navigate = useNavigate();
  const input = useRef<HTMLInputElement>(null);

  const chosen = (file: File | undefined) => {
    if (!file) return;
    const source = URL.createObjectURL(file);
    useImageCropperStore.getState().open({
      imageUri: source,
      aspectRatio: 1,
      title: t('form.photo'),
      onCrop: async (cropped) => {
        const whole = { x: 0, y: 0, width: cropped.width, height: cropped.height };
        try {
          const small = cropped.width > 0 ? await cropAndResizeImage(cropped.uri, whole, MEMBER_PHOTO_SIZE, MEMBER_PHOTO_QUALITY) : cropped;
          onPick(small.blob ?? small.uri);
        } finally {
          URL.revokeObjectURL(source);
        }
      },
      onCancel: () => URL.revokeObjectURL(source),
    });
    navigate('/image-cropper');
  };

  return (
    <div className={styles.switchRow}>
      {url ? <img className={styles.photo} src={apiAddress(url)} alt={t('form.photo')} /> : <span className={styles.photo} />}
      <div className={styles.chips}>
        <Button type="button" size="small" variant="secondary" loading={busy} title={url ? t('form.changePhoto') : t('form.choosePhoto')} onClick={() => input.current?.click()} />
        {url && onRemove ? <Button type="button" size="small" variant="outline-destructive" disabled={busy} title={t('form.removePhoto')} onClick={onRemove} /> : null}
      </div>
      <HiddenImageInput ref={input} testId="member-photo-input" onPick={chosen} />
    </div>
  );
}
