import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { chevronBack, chevronForward } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { IconButton } from '@/components/ui/IconButton';
import { SkeletonPlaceholder } from '@/components/ui/SkeletonPlaceholder';
import { ScheduleError } from './ScheduleError';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { useProfileStore } from '@/stores/profileStore';
import { isCompetition, isStage } from '../types';
import { addDays, clockText, dayRange, hourOf, weekStartOf, type DayKey } from './days';
import { dayNumberText, shortWeekday, weekHeading } from './dateTexts';
import { getEventDate, getEventEndDate, type CalendarEvent } from './eventDates';
import { eventKind } from './eventKind';
import { eventKey, eventPath } from './eventLinks';
import { eventTitle } from './eventTitle';
import { useCalendarEventsForWeek } from './queries';
import { dayColumnWidth, eventGeometry, HOUR_HEIGHT, layoutEvents, titleSize, visibleHours } from './weekLayout';
import kinds from './EventKinds.module.css';
import styles from './WeekView.module.css';

const GUTTER = 50;
const FRAME_BORDERS = 2;
const MINUTE = 60_000;

const isAllDay = (e: CalendarEvent) => isCompetition(e) || isStage(e);

/** The clock, renewed every minute for the current-time line. */
function useNow(): Date {
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    const timer = window.setInterval(() => setNow(new Date()), MINUTE);
    return () => window.clearInterval(timer);
  }, []);
  return now;
}

function useWidth<T extends HTMLElement>() {
  const ref = useRef<T>(null);
  const [width, setWidth] = useState(0);
  useLayoutEffect(() => {
    const el = ref.current;
    if (!el) return;
    setWidth(el.clientWidth);
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => setWidth(el.clientWidth));
    observer.observe(el);
    return () => observer.disconnect();
  }, []);
  return [ref, width] as const;
}

interface WeekViewProps {
  today: DayKey;
  anchor: DayKey;
  onAnchor: (day: DayKey) => void;
}

export function WeekView({ today, anchor, onAnchor }: WeekViewProps) {
  const { t } = useTranslation('agenda');
  const academyId = useActiveAcademyId();
  const userId = useProfileStore((s) => s.user?.id ?? null);
  const monday = weekStartOf(anchor);
  const { days, timeZone, isLoading, isError, refetch } = useCalendarEventsForWeek(monday);
  const now = useNow();
  const [frame, frameWidth] = useWidth<HTMLDivElement>();
  const scroller = useRef<HTMLDivElement>(null);

  const week = useMemo(() => dayRange(monday, addDays(monday, 6)), [monday]);
  const timed = useMemo(() => week.map((day) => (days.get(day) ?? []).filter((e) => !isAllDay(e))), [week, days]);
  const allDay = useMemo(() => week.map((day) => (days.get(day) ?? []).filter(isAllDay)), [week, days]);
  const hours = useMemo(() => visibleHours(timed.flat(), timeZone), [timed, timeZone]);
  const placed = useMemo(() => timed.map((events) => layoutEvents(events, timeZone)), [timed, timeZone]);
  const busiest = Math.max(1, ...placed.flat().map((p) => p.columns));
  const hasAllDay = allDay.some((list) => list.length > 0);
  // What the window leaves the timeline once the navigation, margins and the frame's border are taken.
  const windowWidth = typeof window === 'undefined' ? 1024 : window.innerWidth;
  const column = frameWidth
    ? dayColumnWidth({ windowWidth, sidebarWidth: windowWidth - frameWidth + FRAME_BORDERS, busiestColumns: busiest, hasAllDayEvents: hasAllDay })
    : 120;
  const height = (hours.last - hours.first) * HOUR_HEIGHT;
  const todayIndex = week.indexOf(today);

  // Open on today's column and the current hour.
  useEffect(() => {
    const el = scroller.current;
    if (!el || isLoading) return;
    const hour = todayIndex >= 0 ? hourOf(new Date(), timeZone) : hours.first;
    el.scrollTop = Math.max(0, (Math.floor(hour) - hours.first) * HOUR_HEIGHT);
    el.scrollLeft = todayIndex > 0 ? todayIndex * column : 0;
    // Only when another week or its data comes in, not on every minute.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [monday, isLoading]);

  const nowHour = hourOf(now, timeZone);
  const nowTop = todayIndex >= 0 && nowHour >= hours.first && nowHour <= hours.last ? (nowHour - hours.first) * HOUR_HEIGHT : null;

  return (
    <section className={styles.view} ref={frame} aria-label={weekHeading(monday)}>
      <div className={styles.header}>
        <h2 className={styles.heading}>{weekHeading(monday)}</h2>
        {todayIndex < 0 ? <Button title={t('calendar.thisWeek')} variant="secondary" size="small" onClick={() => onAnchor(today)} /> : null}
        <IconButton icon={chevronBack} size={20} label={t('calendar.previousWeek')} onPress={() => onAnchor(addDays(monday, -7))} />
        <IconButton icon={chevronForward} size={20} label={t('calendar.nextWeek')} onPress={() => onAnchor(addDays(monday, 7))} />
      </div>
      {isLoading ? (
        <SkeletonPlaceholder variant="chart" height={420} />
      ) : isError ? (
        <ScheduleError onRetry={refetch} />
      ) : (
        <div className={styles.scroller} ref={scroller} data-testid="week-timeline">
          <div className={styles.grid} style={{ width: GUTTER + 7 * column }}>
            <div className={styles.dayHeads} style={{ gridTemplateColumns: `${GUTTER}px repeat(7, ${column}px)` }}>
              <span className={styles.corner} />
              {week.map((day, i) => (
                <div key={day} className={`${styles.dayHead} ${day === today ? styles.today : ''}`}>
                  <span className={styles.dayName}>
                    {shortWeekday(day)} {dayNumberText(day)}
                  </span>
                  {allDay[i]!.map((event) => {
                    const path = eventPath(event, academyId);
                    const kind = eventKind(event, userId, timeZone, now);
                    const cls = `${styles.chip} ${kinds[kind === 'default' ? 'workshop' : kind] ?? ''}`;
                    return path ? (
                      <Link key={eventKey(event)} to={path} className={cls}>
                        {eventTitle(event, t)}
                      </Link>
                    ) : (
                      <span key={eventKey(event)} className={cls}>
                        {eventTitle(event, t)}
                      </span>
                    );
                  })}
                </div>
              ))}
            </div>
            <div className={styles.body} style={{ height, gridTemplateColumns: `${GUTTER}px repeat(7, ${column}px)` }}>
              <div className={styles.hours}>
                {Array.from({ length: hours.last - hours.first }, (_, i) => (
                  <span key={i} className={styles.hour} style={{ top: i * HOUR_HEIGHT }}>
                    {`${String(hours.first + i).padStart(2, '0')}:00`}
                  </span>
                ))}
              </div>
              {week.map((day, i) => (
                <div key={day} className={`${styles.column} ${day === today ? styles.todayColumn : ''}`} data-day={day}>
                  {placed[i]!.map(({ event, column: at, columns }) => {
                    const g = eventGeometry(event, hours, timeZone);
                    const kind = eventKind(event, userId, timeZone, now);
                    const start = clockText(getEventDate(event), timeZone);
                    const end = clockText(getEventEndDate(event), timeZone);
                    return (
                      <Link
                        key={eventKey(event)}
                        to={eventPath(event, academyId) ?? '#'}
                        className={`${styles.event} ${kinds[kind] ?? ''}`}
                        style={{
                          top: g.top,
                          height: g.height,
                          left: `calc(${(at / columns) * 100}% + 2px)`,
                          width: `calc(${100 / columns}% - 4px)`,
                        }}
                        data-testid="week-event"
                      >
                        <span className={styles.eventTitle} style={{ fontSize: titleSize(columns) }}>
                          {eventTitle(event, t)}
                        </span>
                        {g.detailed ? (
                          <span className={styles.eventTime}>{event.isContinuation ? `→ ${end}` : `${start} - ${end}`}</span>
                        ) : null}
                      </Link>
                    );
                  })}
                  {i === todayIndex && nowTop !== null ? <span className={styles.nowLine} style={{ top: nowTop }} /> : null}
                </div>
              ))}
            </div>
          </div>
        </div>
      )}
    </section>
  );
}
