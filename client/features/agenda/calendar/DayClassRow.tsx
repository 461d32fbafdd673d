import { Link } from 'react-router';
import { useTranslation } from 'react-i18next';
import type { Occurrence } from '@/features/recurrence/types';
import type { AgendaClass } from '../types';
import { clockText } from './days';
import { getEventDate, getEventEndDate } from './eventDates';
import { eventPath } from './eventLinks';
import { eventTitle } from './eventTitle';
import { useAcademyTimeZone } from '@/features/recurrence/useAcademyTimeZone';
import styles from './DayView.module.css';

/** A class of the day list, until the agenda's class card is at hand. */
export function DayClassRow({ event, academyId }: { event: AgendaClass | Occurrence; academyId: number }) {
  const { t } = useTranslation('agenda');
  const timeZone = useAcademyTimeZone();
  return (
    <Link to={eventPath(event, academyId) ?? '#'} className={styles.row} data-testid="agenda-class">
      <span className={styles.rowTime}>
        {clockText(getEventDate(event), timeZone)} - {clockText(getEventEndDate(event), timeZone)}
      </span>
      <span className={styles.rowTitle}>{eventTitle(event, t)}</span>
    </Link>
  );
}
