import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { calendarOutline, globeOutline, locationOutline, lockClosedOutline, peopleOutline, pricetagOutline, timeOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { formatLocaleTimeRange } from '@/utils/dateLocale';
import { STAGE_ACCESS_OPTIONS, formatStagePrice, formatStageStatus, getStageLocations, getStageStatusColor, getStageThemes } from '../format';
import type { Stage } from '../types';
import styles from './StageItem.module.css';

interface Props {
  stage: Stage;
  onPress: (stage: Stage) => void;
  /** Drawn under the card, outside its button (the owner's edit and delete). */
  actions?: ReactNode;
}

const accessLabel = (access: Stage['access']) => STAGE_ACCESS_OPTIONS.find((option) => option.value === access)?.label ?? access;

/** One workshop in a list or the agenda: when, what, where, and its status. */
export function StageItem({ stage, onPress, actions }: Props) {
  const { t, i18n } = useTranslation('stages');
  const first = stage.dates?.[0];
  const day = first ? new Intl.DateTimeFormat(i18n.language || 'fr', { weekday: 'short', day: 'numeric', month: 'short' }).format(new Date(first.startTime)) : null;
  const time = first ? formatLocaleTimeRange(first.startTime, first.endTime) : t('card.noTime');
  const title = stage.title?.trim() || t('card.untitled', { id: stage.id });
  const location = getStageLocations(stage, t);
  const themes = getStageThemes(stage);
  const status = formatStageStatus(stage.status, t);
  const participants = t('card.participants', { count: stage.participants?.length ?? 0 });
  const hasPriceField = typeof stage.price === 'number';
  const price = hasPriceField ? formatStagePrice(stage.price, t) : null;
  const dateCount = stage.dates?.length ?? 0;

  const label = t('card.a11yLabel', {
    title,
    time: day ? `${day}, ${time}` : time,
    location,
    status,
    participants,
    price: price ? t('card.a11yPrice', { price }) : '',
  });

  return (
    <article className={styles.card}>
      <button type="button" className={styles.open} aria-label={label} aria-description={t('card.a11yHint')} onClick={() => onPress(stage)}>
        <span className={styles.head}>
          <span className={`${styles.time} ${first ? '' : styles.noTime}`}>
            <Icon icon={timeOutline} size={16} />
            <span>{day ? `${day} · ${time}` : time}</span>
          </span>
          <span className={styles.badge} style={{ backgroundColor: getStageStatusColor(stage.status) }}>
            {status}
          </span>
        </span>
        <span className={styles.title}>{title}</span>
        <span className={styles.line}>
          <Icon icon={locationOutline} size={15} />
          <span>{location}</span>
        </span>
        {themes ? (
          <span className={styles.line}>
            <Icon icon={pricetagOutline} size={15} />
            <span>{themes}</span>
          </span>
        ) : null}
        <span className={styles.foot}>
          {price ? <span className={`${styles.fact} ${stage.price > 0 ? styles.price : ''}`}>{price}</span> : null}
          <span className={styles.fact}>
            <Icon icon={peopleOutline} size={15} />
            {participants}
          </span>
          <span className={styles.fact}>
            <Icon icon={stage.access === 'internal' ? lockClosedOutline : globeOutline} size={15} />
            {accessLabel(stage.access)}
          </span>
          {dateCount > 1 ? (
            <span className={styles.fact}>
              <Icon icon={calendarOutline} size={15} />
              {t('card.dates', { count: dateCount })}
            </span>
          ) : null}
        </span>
      </button>
      {actions ? <div className={styles.actions}>{actions}</div> : null}
    </article>
  );
}
