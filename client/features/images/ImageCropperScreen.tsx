import { useCallback, useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { useImageCropperStore } from '@/stores/imageCropperStore';
import { Button } from '@/components/ui/Button';
import { ModalContentWrapper } from '@/components/ui/ModalContentWrapper';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { P3, P4 } from '@/components/ui/Text';
import { cropImage, roundArea, type Area } from './cropImage';
import { CropArea, MAX_ZOOM, MIN_ZOOM } from './CropArea';
import styles from './ImageCropperScreen.module.css';

const JPEG_QUALITY = 0.9;

export function ImageCropperScreen() {
  const dismiss = useDismiss();
  const { isOpen, imageUri } = useImageCropperStore();
  const dismissed = useRef(false);

  const leave = useCallback(() => {
    if (dismissed.current) return;
    dismissed.current = true;
    dismiss();
  }, [dismiss]);

  // Nothing to crop (a reload, a stale link): leave once, at once.
  useEffect(() => {
    if (!isOpen || !imageUri) leave();
  }, [isOpen, imageUri, leave]);

  if (!isOpen || !imageUri) return null;
  // Keyed by the picture: a new one starts centred, unzoomed, with no area chosen.
  return <CropperBody key={imageUri} imageUri={imageUri} onLeave={leave} />;
}

function CropperBody({ imageUri, onLeave }: { imageUri: string; onLeave: () => void }) {
  const { t } = useTranslation();
  const { aspectRatio, title, onCrop, onCancel, close } = useImageCropperStore();
  const [offset, setOffset] = useState({ x: 0, y: 0 });
  const [zoom, setZoom] = useState(1);
  const [area, setArea] = useState<Area | null>(null);
  const [busy, setBusy] = useState(false);

  const cancel = () => {
    if (busy) return;
    onCancel?.();
    close();
    onLeave();
  };
  useEscapeKey(cancel);

  const confirm = async () => {
    if (!area || !onCrop) return;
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
      onLeave();
    }
  };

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
