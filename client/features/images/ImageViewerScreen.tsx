import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { chevronBack, chevronForward, close } from 'ionicons/icons';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { Icon } from '@/components/ui/Icon';
import { useDismiss } from '@/components/ui/navigation';
import { parseImageViewerParams } from './imageViewerParams';
import styles from './ImageViewerScreen.module.css';

export function ImageViewerScreen() {
  const { t } = useTranslation();
  const [params] = useSearchParams();
  const dismiss = useDismiss();
  const { urls, initialIndex } = useMemo(() => parseImageViewerParams(params), [params]);
  const [index, setIndex] = useState(initialIndex);
  const left = useRef(false);

  const goBack = () => {
    if (left.current) return;
    left.current = true;
    dismiss();
  };

  useEffect(() => {
    if (urls.length === 0) goBack();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [urls.length]);

  useEscapeKey(goBack);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'ArrowLeft') setIndex((i) => Math.max(0, i - 1));
      if (event.key === 'ArrowRight') setIndex((i) => Math.min(urls.length - 1, i + 1));
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [urls.length]);

  if (urls.length === 0) return null;
  const several = urls.length > 1;

  return (
    <div className={styles.screen} role="dialog" aria-modal="true">
      <img className={styles.image} src={urls[index]} alt="" />
      {several ? (
        <div className={styles.counter} aria-live="polite">
          {`${index + 1} / ${urls.length}`}
        </div>
      ) : null}
      <button type="button" className={styles.close} onClick={goBack} aria-label={t('common:accessibility.closeLabel')}>
        <Icon icon={close} size={28} color="#ffffff" />
      </button>
      {several && index > 0 ? (
        <button
          type="button"
          className={`${styles.arrow} ${styles.previous}`}
          onClick={() => setIndex(index - 1)}
          aria-label={t('common:imageViewer.previous')}
        >
          <Icon icon={chevronBack} size={32} color="#ffffff" />
        </button>
      ) : null}
      {several && index < urls.length - 1 ? (
        <button
          type="button"
          className={`${styles.arrow} ${styles.next}`}
          onClick={() => setIndex(index + 1)}
          aria-label={t('common:imageViewer.next')}
        >
          <Icon icon={chevronForward} size={32} color="#ffffff" />
        </button>
      ) : null}
    </div>
  );
}
