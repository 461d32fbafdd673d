import { useTranslation } from 'react-i18next';
import { chevronBack, chevronForward } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { IconButton } from '@/components/ui/IconButton';
import { SkeletonPlaceholder } from '@/components/ui/SkeletonPlaceholder';
import { ScheduleError } from './ScheduleError';
import { useProfileStore } from '@/stores/profileStore';
import { isClass, isCompetition, isOccurrence } from '../types';
import { addMonths, clockText, monthGridDays, monthStartOf, type DayKey } from './days';
import { dayNumberText, frenchDayHeading, monthHeading, weekdayNames } from './dateTexts';
import { getEventDate } from './eventDates';
import { monthMarkKind } from './eventKind';
import { eventKey } from './eventLinks';
import { eventTitle } from './eventTitle';
import { useCalendarEventsForMonth } from './queries';
import kinds from './EventKinds.module.css';
import styles from './MonthView.module.css';

const SHOWN_PER_CELL = 3;

interface MonthViewProps {
  today: DayKey;
  anchor: DayKey;
  onAnchor: (day: DayKey) => void;
  /** Tapping a day opens it in the day view. */
  onOpenDay: (day: DayKey) => void;
}

export function MonthView({ today, anchor, onAnchor, onOpenDay }: MonthViewProps) {
  const { t } = useTranslation('agenda');
  const userId = useProfileStore((s) => s.user?.id ?? null);
  const month = monthStartOf(anchor);
  const { days, timeZone, isLoading, isError, refetch } = useCalendarEventsForMonth(month);
  const now = new Date();

  return (
    <section className={styles.view} aria-label={monthHeading(month)}>
      <div className={styles.header}>
        <h2 className={styles.heading}>{monthHeading(month)}</h2>
        {month !== monthStartOf(today) ? (
          <Button title={t('calendar.thisMonth')} variant="secondary" size="small" onClick={() => onAnchor(today)} />
        ) : null}
        <IconButton icon={chevronBack} size={20} label={t('calendar.previousMonth')} onPress={() => onAnchor(addMonths(month, -1))} />
        <IconButton icon={chevronForward} size={20} label={t('calendar.nextMonth')} onPress={() => onAnchor(addMonths(month, 1))} />
      </div>
      {isLoading ? (
        <SkeletonPlaceholder variant="chart" height={420} />
      ) : isError ? (
        <ScheduleError onRetry={refetch} />
      ) : (
        <div className={styles.grid} data-testid="month-grid">
          {weekdayNames().map((name) => (
            <span key={name} className={styles.weekday}>
              {name}
            </span>
          ))}
          {monthGridDays(month).map((day) => {
            const events = days.get(day) ?? [];
            const hidden = events.length - SHOWN_PER_CELL;
            return (
              <button
                key={day}
                type="button"
                className={[
                  styles.cell,
                  day.slice(0, 7) !== month.slice(0, 7) ? styles.outside : '',
                  day === today ? styles.today : '',
                ].join(' ')}
                aria-label={frenchDayHeading(day)}
                data-day={day}
                onClick={() => onOpenDay(day)}
              >
                <span className={styles.number}>{dayNumberText(day)}</span>
                {events.slice(0, SHOWN_PER_CELL).map((event) => (
                  <span key={eventKey(event)} className={styles.item} data-testid="month-event">
                    <span className={`${styles.mark} ${kinds[`mark${monthMarkKind(event, userId, timeZone, now)}`] ?? ''}`} />
                    <span className={styles.text}>
                      {isClass(event) || isOccurrence(event)
                        ? `${clockText(getEventDate(event), timeZone)} ${eventTitle(event, t)}`
                        : isCompetition(event)
                          ? event.name
                          : eventTitle(event, t)}
                    </span>
                  </span>
                ))}
                {hidden > 0 ? <span className={styles.more}>{t('calendar.more', { count: hidden })}</span> : null}
              </button>
            );
          })}
        </div>
      )}
    </section>
  );
}
