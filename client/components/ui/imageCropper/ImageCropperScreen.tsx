import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { useImageCropperStore } from '@/stores/imageCropperStore';
import { cropImage, roundArea, type Area } from '@/utils/cropImage';
import { Button } from '../Button';
import { ModalContentWrapper } from '../ModalContentWrapper';
import { ModalHeader } from '../ModalHeader';
import { useDismiss } from '../navigation';
import { P3, P4 } from '../Text';
import { CropArea, MAX_ZOOM, MIN_ZOOM } from './CropArea';
import styles from './ImageCropperScreen.module.css';

const JPEG_QUALITY = 0.9;

export function ImageCropperScreen() {
  const { t } = useTranslation();
  const dismiss = useDismiss();
  const { isOpen, imageUri, aspectRatio, title, onCrop, onCancel, close } = useImageCropperStore();
  const [offset, setOffset] = useState({ x: 0, y: 0 });
  const [zoom, setZoom] = useState(1);
  const [area, setArea] = useState<Area | null>(null);
  const [busy, setBusy] = useState(false);
  const dismissed = useRef(false);

  const leave = () => {
    if (dismissed.current) return;
    dismissed.current = true;
    dismiss();
  };

  // Nothing to crop (a reload, a stale link): leave once, at once.
  useEffect(() => {
    if (!isOpen || !imageUri) leave();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [isOpen, imageUri]);

  // A new picture starts centred, unzoomed, with no area chosen yet.
  useEffect(() => {
    setOffset({ x: 0, y: 0 });
    setZoom(1);
    setArea(null);
  }, [isOpen, imageUri]);

  const cancel = () => {
    if (busy) return;
    onCancel?.();
    close();
    leave();
  };
  useEscapeKey(cancel);

  const confirm = async () => {
    if (!area || !imageUri || !onCrop) return;
    setBusy(true);
    try {
      let result;
      try {
        result = await cropImage(imageUri, roundArea(area), JPEG_QUALITY);
      } catch (error) {
        console.error('Error cropping image:', error);
        result = { uri: imageUri, blob: null, width: 0, height: 0 };
      }
      await onCrop(result);
    } finally {
      setBusy(false);
      close();
      leave();
    }
  };

  if (!isOpen || !imageUri) return null;

  return (
    <div className={styles.screen}>
      <ModalHeader title={title ?? t('common:imageCropper.title')} onClose={cancel} />
      <ModalContentWrapper>
        <div className={styles.content}>
          <CropArea
            imageUri={imageUri}
            aspectRatio={aspectRatio}
            zoom={zoom}
            offset={offset}
            onOffsetChange={setOffset}
            onZoomChange={setZoom}
            onAreaChange={setArea}
          />
          <div className={styles.zoom}>
            <P3>{t('common:imageCropper.zoom')}</P3>
            <div className={styles.sliderRow}>
              <P4>{t('common:imageCropper.zoom1x')}</P4>
              <input
                className={styles.slider}
                type="range"
                min={MIN_ZOOM}
                max={MAX_ZOOM}
                step={0.1}
                value={zoom}
                aria-label={t('common:imageCropper.zoom')}
                onChange={(event) => setZoom(Number(event.target.value))}
              />
              <P4>{t('common:imageCropper.zoom3x')}</P4>
            </div>
          </div>
        </div>
        <div className={styles.buttons}>
          <Button variant="secondary" title={t('common:buttons.cancel')} onClick={cancel} disabled={busy} />
          <Button title={t('common:buttons.confirm')} onClick={() => void confirm()} disabled={!area} loading={busy} />
        </div>
      </ModalContentWrapper>
    </div>
  );
}
