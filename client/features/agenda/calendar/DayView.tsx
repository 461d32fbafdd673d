import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { calendarOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { IconButton } from '@/components/ui/IconButton';
import { SkeletonPlaceholder } from '@/components/ui/SkeletonPlaceholder';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { ClassItem } from '../cards/ClassItem';
import { isClass, isOccurrence } from '../types';
import { addMonths, dayRange, type DayKey } from './days';
import { dayNumberText, frenchDayHeading, shortWeekday } from './dateTexts';
import { DateSheet } from './DateSheet';
import { EventCard } from './EventCard';
import { ScheduleError } from './ScheduleError';
import { getEventEndDate, isEventPast } from './eventDates';
import { eventKey } from './eventLinks';
import { useClassesForDate } from './queries';
import styles from './DayView.module.css';

const PLACEHOLDERS = 7;

/** One day's list: classes as class cards, workshops and competitions as event cards. */
export function DayContent({ day, isToday }: { day: DayKey; isToday: boolean }) {
  const { t } = useTranslation('agenda');
  const academyId = useActiveAcademyId();
  const { events, timeZone, isLoading, isError, refetch } = useClassesForDate(day);
  const list = useRef<HTMLDivElement>(null);

  // Today opens at the first event that is not over yet.
  const firstOpen = useMemo(() => {
    if (!isToday) return -1;
    const now = new Date();
    return events.findIndex((e) => (isClass(e) || isOccurrence(e) ? getEventEndDate(e) >= now : !isEventPast(e, timeZone, now)));
  }, [events, isToday, timeZone]);
  useEffect(() => {
    if (isLoading || firstOpen <= 0) return;
    const item = list.current?.children[firstOpen] as HTMLElement | undefined;
    item?.scrollIntoView?.({ block: 'start' });
  }, [firstOpen, isLoading]);

  if (isLoading) {
    return (
      <div className={styles.list} aria-busy="true">
        {Array.from({ length: PLACEHOLDERS }, (_, i) => (
          <SkeletonPlaceholder key={i} variant="section" height={96} />
        ))}
      </div>
    );
  }
  if (isError && events.length === 0) {
    return <ScheduleError onRetry={refetch} />;
  }
  if (events.length === 0) return <p className={styles.message}>{t('calendar.emptyDay')}</p>;
  return (
    <div className={styles.list} ref={list} data-testid="day-events">
      {events.map((event) =>
        isClass(event) || isOccurrence(event) ? (
          <ClassItem key={eventKey(event)} event={event} academyId={academyId ?? event.academy_id ?? 0} />
        ) : (
          <EventCard key={eventKey(event)} event={event} day={day} timeZone={timeZone} />
        ),
      )}
    </div>
  );
}

interface DayViewProps {
  today: DayKey;
  selected: DayKey;
  onSelect: (day: DayKey) => void;
}

/** The day pages from a month before today to a month after, one tab per day. */
export function DayView({ today, selected, onSelect }: DayViewProps) {
  const { t } = useTranslation('agenda');
  const [picking, setPicking] = useState(false);
  const days = useMemo(() => dayRange(addMonths(today, -1), addMonths(today, 1)), [today]);
  const tabs = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const tab = tabs.current?.querySelector<HTMLElement>('[aria-selected="true"]');
    tab?.scrollIntoView?.({ block: 'nearest', inline: 'center' });
  }, [selected]);

  return (
    <section className={styles.view} aria-label={frenchDayHeading(selected)}>
      <div className={styles.tabs} role="tablist" ref={tabs}>
        {days.map((day) => (
          <button
            key={day}
            type="button"
            role="tab"
            aria-selected={day === selected}
            className={`${styles.tab} ${day === selected ? styles.selected : ''} ${day === today ? styles.todayTab : ''}`}
            onClick={() => onSelect(day)}
          >
            {day === today ? (
              <span className={styles.tabToday}>{t('calendar.today')}</span>
            ) : (
              <>
                <span className={styles.tabWeekday}>{shortWeekday(day)}</span>
                <span className={styles.tabNumber}>{dayNumberText(day)}</span>
              </>
            )}
          </button>
        ))}
      </div>
      <div className={styles.header}>
        <h2 className={styles.heading}>{frenchDayHeading(selected)}</h2>
        {selected !== today ? (
          <Button title={t('calendar.today')} variant="secondary" size="small" onClick={() => onSelect(today)} />
        ) : null}
        <IconButton icon={calendarOutline} label={t('calendar.selectDate')} onPress={() => setPicking(true)} />
      </div>
      <DayContent key={selected} day={selected} isToday={selected === today} />
      {picking ? (
        <DateSheet
          selected={selected}
          today={today}
          first={days[0]!}
          last={days[days.length - 1]!}
          onSelect={(day) => {
            setPicking(false);
            onSelect(day);
          }}
          onClose={() => setPicking(false)}
        />
      ) : null}
    </section>
  );
}
