import { useEffect, useRef, useState, useSyncExternalStore } from 'react';
import { useTranslation } from 'react-i18next';
import { cloudOfflineOutline, logoYoutube, openOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { openExternalLink } from '../links';
import { extractYouTubeVideoId, youTubeEmbedUrl } from './youtube';
import styles from './YouTubePlayer.module.css';

const PERMISSIONS = 'accelerometer; autoplay; clipboard-write; encrypted-media; gyroscope; picture-in-picture; web-share';
const DEFAULT_HEIGHT = 220;
const RATIO = 0.5625;

function subscribeOnline(onChange: () => void) {
  window.addEventListener('online', onChange);
  window.addEventListener('offline', onChange);
  return () => {
    window.removeEventListener('online', onChange);
    window.removeEventListener('offline', onChange);
  };
}

const useOnline = () => useSyncExternalStore(subscribeOnline, () => navigator.onLine !== false, () => true);

export interface YouTubePlayerProps {
  url: string;
  /** Fixed height; by default 16:9 of the measured width. */
  height?: number;
  autoplay?: boolean;
  hideFooter?: boolean;
  title?: string;
  /** Called once when the frame has loaded and the user interacts with it. */
  onPlay?: () => void;
}

/** The embedded video of a material; offline, a placeholder that still opens the video's page. */
export function YouTubePlayer({ url, height, autoplay = false, hideFooter = false, title, onPlay }: YouTubePlayerProps) {
  const { t } = useTranslation('materials');
  const online = useOnline();
  const id = extractYouTubeVideoId(url);
  const frame = useRef<HTMLDivElement>(null);
  const [width, setWidth] = useState<number | null>(null);
  const [loaded, setLoaded] = useState(false);
  const played = useRef(false);

  useEffect(() => {
    const element = frame.current;
    if (!element || height !== undefined) return;
    const measure = () => setWidth(element.clientWidth || null);
    measure();
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, [height, id]);

  // A click inside a cross-origin frame only shows as the page losing focus to it.
  useEffect(() => {
    if (!onPlay || !loaded) return;
    const onBlur = () => {
      if (played.current || document.activeElement?.tagName !== 'IFRAME') return;
      if (!frame.current?.contains(document.activeElement)) return;
      played.current = true;
      onPlay();
    };
    window.addEventListener('blur', onBlur);
    return () => window.removeEventListener('blur', onBlur);
  }, [onPlay, loaded]);

  if (!id) {
    return (
      <div className={styles.invalid} role="alert">
        <p className={styles.invalidTitle}>{t('player.invalid')}</p>
        <p className={styles.invalidLink}>{url}</p>
      </div>
    );
  }

  const boxHeight = height ?? (width ? Math.round(width * RATIO) : DEFAULT_HEIGHT);
  const footer = hideFooter ? null : (
    <button type="button" className={styles.footer} onClick={() => openExternalLink(url)}>
      <Icon icon={logoYoutube} size={18} color="#FF0000" />
      {t('player.openInYouTube')}
      <Icon icon={openOutline} size={14} />
    </button>
  );

  if (!online) {
    return (
      <div className={styles.player}>
        <div className={styles.offline} style={{ height: boxHeight }} data-testid="video-offline">
          <Icon icon={cloudOfflineOutline} size={32} />
          <p>{t('player.offline')}</p>
          <button type="button" className={styles.offlineLink} onClick={() => openExternalLink(url)}>
            {t('player.openInYouTube')}
          </button>
        </div>
      </div>
    );
  }

  return (
    <div className={styles.player}>
      <div ref={frame} className={styles.frame} style={{ height: boxHeight }}>
        {!loaded ? <div className={styles.loading}>{t('player.loading')}</div> : null}
        <iframe
          className={styles.iframe}
          src={youTubeEmbedUrl(id, autoplay)}
          title={title ?? t('player.title')}
          allow={PERMISSIONS}
          allowFullScreen
          referrerPolicy="strict-origin-when-cross-origin"
          onLoad={() => setLoaded(true)}
        />
      </div>
      {footer}
    </div>
  );
}
