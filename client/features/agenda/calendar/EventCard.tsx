import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { calendarOutline, locationOutline, trophyOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { isCompetition, isStage, type AgendaEvent } from '../types';
import { stageSessionOn } from './assemble';
import { clockText, type DayKey } from './days';
import { eventKind } from './eventKind';
import { eventPath } from './eventLinks';
import { eventTitle } from './eventTitle';
import kinds from './EventKinds.module.css';
import styles from './EventCard.module.css';

/** A workshop or competition in a day's list; classes are drawn by the class card. */
export function EventCard({ event, day, timeZone }: { event: AgendaEvent; day: DayKey; timeZone: string }) {
  const { t } = useTranslation('agenda');
  const academyId = useActiveAcademyId();
  const path = eventPath(event, academyId);
  const session = isStage(event) ? stageSessionOn(event, day, timeZone) : undefined;
  const time = session ? `${clockText(new Date(session.startTime), timeZone)} - ${clockText(new Date(session.endTime), timeZone)}` : null;
  const place = isStage(event)
    ? [event.locations[0]?.city, event.locations[0]?.country].filter(Boolean).join(', ')
    : isCompetition(event)
      ? (event.city ?? '')
      : '';
  const kind = eventKind(event, null, timeZone);
  const body = (
    <>
      <span className={styles.top}>
        <Icon icon={isCompetition(event) ? trophyOutline : calendarOutline} size={14} />
        <span className={styles.kind}>{isCompetition(event) ? t('events.competition') : t('events.workshop')}</span>
        {time ? <span className={styles.time}>{time}</span> : null}
      </span>
      <span className={styles.title}>{eventTitle(event, t)}</span>
      {place ? (
        <span className={styles.place}>
          <Icon icon={locationOutline} size={13} />
          {place}
        </span>
      ) : null}
    </>
  );
  const className = `${styles.card} ${kinds[kind === 'default' ? 'workshop' : kind] ?? ''}`;
  return path ? (
    <Link to={path} className={className} data-testid="agenda-event-card">
      {body}
    </Link>
  ) : (
    <div className={className} data-testid="agenda-event-card">
      {body}
    </div>
  );
}
