import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { HiddenImageInput } from '@/components/ui/HiddenImageInput';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import type { CroppedImage } from '@/stores/imageCropperStore';
import { preparePicture } from './picturePrep';
import { apiAddress, useRemoveAcademyPicture, useUploadAcademyPicture, type AcademyPicture } from './pictures';
import type { Academy } from './types';
import styles from './AcademyScreens.module.css';

interface Props {
  /** What is shown now: a server address or a local picture not yet sent. */
  urls: Record<AcademyPicture, string>;
  /** Which pictures to offer; both by default. */
  pictures?: readonly AcademyPicture[];
  onPick: (picture: AcademyPicture, image: CroppedImage) => Promise<void> | void;
  onRemove?: (picture: AcademyPicture) => Promise<void> | void;
}

const PICTURES: readonly AcademyPicture[] = ['photo', 'cover'];

/** The academy's logo and cover: shown, replaced from a file, removed. */
export function AcademyPicturesField({ urls, pictures = PICTURES, onPick, onRemove }: Props) {
  const { t } = useTranslation('academy');
  const inputs = useRef<Partial<Record<AcademyPicture, HTMLInputElement | null>>>({});
  const [busy, setBusy] = useState<AcademyPicture | null>(null);

  const run = async (picture: AcademyPicture, work: () => Promise<void> | void) => {
    setBusy(picture);
    try {
      await work();
    } catch (failure) {
      console.warn('[Academies] picture not changed', failure);
      Alert.alert(t('errors.title'), t('pictures.failed'));
    } finally {
      setBusy(null);
    }
  };

  const chosen = (picture: AcademyPicture, file: File | undefined) => {
    if (!file) return;
    void run(picture, async () => onPick(picture, await preparePicture(file, picture)));
  };

  return (
    <div className={styles.section}>
      <h2 className={styles.sectionTitle}>{t('pictures.title')}</h2>
      {pictures.map((picture) => {
        const url = urls[picture];
        return (
          <div key={picture} className={styles.pictureRow}>
            {url ? (
              <img
                className={picture === 'photo' ? styles.logo : styles.cover}
                src={apiAddress(url)}
                alt={t(`pictures.${picture}`)}
                data-testid={`academy-${picture}`}
              />
            ) : (
              <div className={`${picture === 'photo' ? styles.logo : styles.cover} ${styles.picturePlaceholder}`}>
                {t('pictures.none')}
              </div>
            )}
            <div className={styles.grow}>
              <strong>{t(`pictures.${picture}`)}</strong>
              <p className={styles.muted}>{t(`pictures.${picture}Hint`)}</p>
              <div className={styles.row}>
                <Button
                  type="button"
                  size="small"
                  variant="secondary"
                  title={url ? t('pictures.change') : t('pictures.choose')}
                  loading={busy === picture}
                  disabled={busy !== null}
                  onClick={() => inputs.current[picture]?.click()}
                />
                {url && onRemove ? (
                  <Button
                    type="button"
                    size="small"
                    variant="outline-destructive"
                    title={t('pictures.remove')}
                    disabled={busy !== null}
                    onClick={() => void run(picture, () => onRemove(picture))}
                  />
                ) : null}
              </div>
              <HiddenImageInput
                ref={(node) => {
                  inputs.current[picture] = node;
                }}
                label={t(`pictures.${picture}`)}
                testId={`academy-${picture}-input`}
                onPick={(file) => chosen(picture, file)}
              />
            </div>
          </div>
        );
      })}
    </div>
  );
}

/** The pictures of a saved academy, each change sent to the server at once. */
export function SavedAcademyPictures({ academy, pictures }: { academy: Academy; pictures?: readonly AcademyPicture[] }) {
  const upload = useUploadAcademyPicture(academy.id);
  const remove = useRemoveAcademyPicture(academy.id);
  return (
    <AcademyPicturesField
      urls={{ photo: academy.profilePictureUrl, cover: academy.coverPictureUrl }}
      pictures={pictures}
      onPick={async (picture, image) => {
        await upload.mutateAsync({ picture, image: image.blob ?? image.uri });
      }}
      onRemove={async (picture) => {
        await remove.mutateAsync(picture);
      }}
    />
  );
}
