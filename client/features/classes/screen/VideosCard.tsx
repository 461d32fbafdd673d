import { useTranslation } from 'react-i18next';
import { logoYoutube, playCircleOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import type { ClassVideo } from '../types';
import styles from './CourseModal.module.css';

/** Only web addresses become links; anything else the server may hold is shown as text. */
const isWebAddress = (url: string) => /^https?:\/\//i.test(url);

export function VideosCard({ videos }: { videos: ClassVideo[] }) {
  const { t } = useTranslation('classes');
  return (
    <section id="class-section-videos" className={styles.card}>
      <h2 className={styles.cardTitle}>{t('classScreen.videos.title', { count: videos.length })}</h2>
      {videos.map((video) => {
        const youtube = /youtu\.?be/i.test(video.url);
        const label = video.title || video.url;
        return isWebAddress(video.url) ? (
          <a key={video.id} className={styles.video} href={video.url} target="_blank" rel="noopener noreferrer">
            <Icon icon={youtube ? logoYoutube : playCircleOutline} size={22} />
            <span>{label}</span>
          </a>
        ) : (
          <span key={video.id} className={styles.video}>
            {label}
          </span>
        );
      })}
    </section>
  );
}
