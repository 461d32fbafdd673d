import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { textOutline, trendingDownOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import type { TagWeight } from '../types';
import { tagBars, type TagSort } from './fighterRules';
import styles from './Fighter.module.css';
import shared from '../Athletes.module.css';

/** The heaviest tags as bars, by weight or by name. */
export function TagWeightChart({ tags }: { tags: TagWeight[] }) {
  const { t, i18n } = useTranslation('athletes');
  const [sort, setSort] = useState<TagSort>('top');
  if (tags.length === 0) return <p className={shared.muted}>{t('fighter.noTags')}</p>;
  const bars = tagBars(tags, sort, i18n.language);
  return (
    <div className={styles.chart}>
      <button
        type="button"
        className={styles.sortToggle}
        aria-label={t('fighter.sortLabel')}
        onClick={() => setSort(sort === 'top' ? 'az' : 'top')}
      >
        <Icon icon={sort === 'top' ? trendingDownOutline : textOutline} size={14} />
        {sort === 'top' ? t('fighter.sortTop') : t('fighter.sortAz')}
      </button>
      <ul className={styles.bars}>
        {bars.map((bar) => (
          <li key={bar.tag_id} className={styles.bar} data-testid="tag-bar">
            <span className={styles.barLabel}>
              {bar.tag_label}
            </span>
            <span className={styles.barTrack}>
              <span className={styles.barFill} style={{ width: `${bar.percent}%` }} data-testid="tag-bar-fill" />
            </span>
            <span className={styles.barCount}>{bar.count}</span>
          </li>
        ))}
      </ul>
    </div>
  );
}
