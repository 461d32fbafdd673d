import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { chevronDown, chevronUp } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { getBeltColorLabel } from '@/features/belts/labels';
import { formatStageDateDuration } from '../format';
import type { Stage } from '../types';
import { endsAnotherDay, frenchDayMonth, initialOf, longFrenchDay, participantName, placeLine } from './detailRules';
import styles from './StageDetail.module.css';

export type FoldingSection = 'dates' | 'locations' | 'participants';

interface SectionProps {
  id: string;
  title: string;
  /** Absent for a section that is always open. */
  open?: boolean;
  onToggle?: () => void;
  children: ReactNode;
}

function Section({ id, title, open = true, onToggle, children }: SectionProps) {
  const bodyId = `stage-section-${id}`;
  return (
    <section className={styles.section} aria-label={title}>
      {onToggle ? (
        <button type="button" className={styles.sectionHead} aria-expanded={open} aria-controls={bodyId} onClick={onToggle}>
          <span>{title}</span>
          <Icon icon={open ? chevronUp : chevronDown} size={18} />
        </button>
      ) : (
        <h2 className={styles.sectionHead}>{title}</h2>
      )}
      {open ? (
        <div id={bodyId} className={styles.sectionBody}>
          {children}
        </div>
      ) : null}
    </section>
  );
}

interface Props {
  stage: Stage;
  open: FoldingSection | null;
  onToggle: (section: FoldingSection) => void;
}

/** Dates, places, topics and participants, each only when there is something to list. */
export function StageSections({ stage, open, onToggle }: Props) {
  const { t } = useTranslation('stages');
  const dates = stage.dates ?? [];
  const places = stage.locations ?? [];
  const topics = (stage.themes ?? []).filter((topic) => topic.theme?.trim());
  const participants = stage.participants ?? [];
  return (
    <>
      {dates.length > 0 ? (
        <Section id="dates" title={t('detail.sections.dates')} open={open === 'dates'} onToggle={() => onToggle('dates')}>
          {dates.map((date, index) => {
            const until = endsAnotherDay(date);
            return (
              <div key={date.id ?? index} className={styles.item}>
                <span className={styles.number}>{index + 1}</span>
                <span className={styles.itemText}>
                  <span className={styles.itemTitle}>{longFrenchDay(date.startTime)}</span>
                  <span className={styles.itemLine}>
                    {formatStageDateDuration(date)}
                    {until ? t('detail.until', { date: frenchDayMonth(until) }) : null}
                  </span>
                </span>
              </div>
            );
          })}
        </Section>
      ) : null}
      {places.length > 0 ? (
        <Section id="locations" title={t('detail.sections.locations')} open={open === 'locations'} onToggle={() => onToggle('locations')}>
          {places.map((place, index) => (
            <div key={place.id ?? index} className={styles.item}>
              <span className={styles.number}>{index + 1}</span>
              <span className={styles.itemText}>
                <span className={styles.itemTitle}>{place.city?.trim() || t('detail.cityUnknown')}</span>
                <span className={styles.itemLine}>{placeLine(place) || t('detail.addressUnknown')}</span>
              </span>
            </div>
          ))}
        </Section>
      ) : null}
      {topics.length > 0 ? (
        <Section id="topics" title={t('detail.sections.topics')}>
          <div className={styles.chips}>
            {topics.map((topic, index) => (
              <span key={topic.id ?? index} className={styles.chip}>
                {topic.theme}
              </span>
            ))}
          </div>
        </Section>
      ) : null}
      {participants.length > 0 ? (
        <Section id="participants" title={t('detail.sections.participants')} open={open === 'participants'} onToggle={() => onToggle('participants')}>
          {participants.map((participant) => (
            <div key={participant.id} className={styles.item}>
              <span className={styles.initial} aria-hidden>
                {initialOf(participant.user)}
              </span>
              <span className={styles.itemText}>
                <span>{participantName(participant.user)}</span>
                {participant.user?.beltColor ? <span className={styles.itemLine}>{getBeltColorLabel(participant.user.beltColor)}</span> : null}
              </span>
            </div>
          ))}
        </Section>
      ) : null}
    </>
  );
}
