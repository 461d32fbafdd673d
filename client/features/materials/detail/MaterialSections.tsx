import { useTranslation } from 'react-i18next';
import { logoYoutube } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { openExternalLink, withScheme } from '../links';
import { tagLabelsOf } from '../library/filtering';
import type { Material } from '../types';
import { YouTubePlayer } from '../video/YouTubePlayer';
import shared from '../Materials.module.css';

export function TagPills({ material }: { material: Material }) {
  const labels = tagLabelsOf(material, true);
  if (labels.length === 0) return null;
  return (
    <div className={shared.pills}>
      {labels.map((label) => (
        <span key={label} className={shared.pill}>
          {label}
        </span>
      ))}
    </div>
  );
}

export function ContentCard({ material }: { material: Material }) {
  const { t } = useTranslation('materials');
  if (!material.content?.trim()) return null;
  return (
    <section className={shared.card}>
      <h2 className={shared.cardTitle}>{t('detail.content')}</h2>
      <p className={shared.text}>{material.content}</p>
    </section>
  );
}

export function VideoCard({
  material,
  height,
  title,
  onPlay,
}: {
  material: Material;
  height: number;
  title?: string;
  onPlay?: () => void;
}) {
  const { t } = useTranslation('materials');
  if (!material.youtube_link) return null;
  return (
    <section className={shared.card}>
      <h2 className={shared.cardTitle}>{title ?? t('detail.video')}</h2>
      <YouTubePlayer url={material.youtube_link} height={height} hideFooter onPlay={onPlay} />
      <button type="button" className={shared.action} onClick={() => openExternalLink(material.youtube_link!)}>
        <Icon icon={logoYoutube} size={18} color="#FF0000" />
        {t('player.openInYouTube')}
      </button>
    </section>
  );
}

export function LinkCard({ material }: { material: Material }) {
  const { t } = useTranslation('materials');
  if (!material.web_link) return null;
  return (
    <section className={shared.card}>
      <h2 className={shared.cardTitle}>{t('detail.externalLink')}</h2>
      <button type="button" className={shared.link} onClick={() => openExternalLink(material.web_link!)}>
        {withScheme(material.web_link)}
      </button>
    </section>
  );
}
