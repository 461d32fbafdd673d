import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { chevronBack, chevronForward } from 'ionicons/icons';
import { IconButton } from '@/components/ui/IconButton';
import { monthGrid } from '@/utils/datePicker';
import { formatOccurrenceDate, formatTimeRange } from '../format';
import type { RecurrenceRule } from '../types';
import { resolveTimeZone } from '../zonedTime';
import { addMonths, dayKey, monthOf, PREVIEW_LIMIT, previewSessions, weekStartsOn, type Month } from './previewCalendar';
import styles from './RecurrencePreviewCalendar.module.css';

const DAY_MS = 86_400_000;
// 4 January 2026 is a Sunday: seven days from there name every weekday.
const A_SUNDAY = Date.UTC(2026, 0, 4);

/** The sessions the editor's rule would produce, month by month, on the academy's calendar. */
export function RecurrencePreviewCalendar({ rule, timeZone }: { rule: RecurrenceRule; timeZone?: string | null }) {
  const { t, i18n } = useTranslation(['classes', 'common']);
  const language = i18n.language;
  const zone = resolveTimeZone(timeZone);
  const startMonth = monthOf(rule.start_date, zone);
  const [shown, setShown] = useState<Month | null>(startMonth);

  // A new start month brings the grid back to it.
  const startKey = startMonth ? `${startMonth.year}-${startMonth.month}` : '';
  useEffect(() => {
    setShown(startMonth);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [startKey]);

  const firstDay = weekStartsOn(language);
  const sessions = useMemo(() => (shown ? previewSessions(rule, shown, zone) : new Map()), [rule, shown, zone]);
  const total = useMemo(() => [...sessions.values()].reduce((n, list) => n + list.length, 0), [sessions]);
  const names = useMemo(() => {
    const format = new Intl.DateTimeFormat(language, { weekday: 'short', timeZone: 'UTC' });
    return Array.from({ length: 7 }, (_, i) => format.format(new Date(A_SUNDAY + ((i + firstDay) % 7) * DAY_MS)));
  }, [language, firstDay]);

  if (!shown) return null;

  const title = new Intl.DateTimeFormat(language, { month: 'long', year: 'numeric', timeZone: 'UTC' }).format(
    new Date(Date.UTC(shown.year, shown.month - 1, 1)),
  );
  const weeks = monthGrid(shown.year, shown.month - 1, firstDay);
  const monthSessions = weeks
    .flat()
    .filter((day): day is number => day !== null)
    .flatMap((day) => sessions.get(dayKey(shown, day)) ?? []);
  const sessionTitle = rule.title?.trim() || t('rulePreview.untitled');

  return (
    <section className={styles.preview} aria-label={t('rulePreview.title')}>
      <div className={styles.heading}>
        <h2 className={styles.title}>{t('rulePreview.title')}</h2>
        <span className={styles.total}>
          {total >= PREVIEW_LIMIT ? t('rulePreview.totalCapped', { count: PREVIEW_LIMIT }) : t('rulePreview.total', { count: total })}
        </span>
      </div>
      <div className={styles.monthBar}>
        <IconButton icon={chevronBack} label={t('rulePreview.previousMonth')} onPress={() => setShown(addMonths(shown, -1))} />
        <span className={styles.month} aria-live="polite">
          {title}
        </span>
        <IconButton icon={chevronForward} label={t('rulePreview.nextMonth')} onPress={() => setShown(addMonths(shown, 1))} />
      </div>
      <div className={styles.grid} role="grid" aria-label={title}>
        <div className={styles.row} role="row">
          {names.map((name) => (
            <span key={name} className={styles.weekday} role="columnheader">
              {name}
            </span>
          ))}
        </div>
        {weeks.map((week, w) => (
          <div key={w} className={styles.row} role="row">
            {week.map((day, d) => {
              const count = day === null ? 0 : (sessions.get(dayKey(shown, day))?.length ?? 0);
              return (
                <span
                  key={d}
                  role="gridcell"
                  className={`${styles.cell} ${count > 0 ? styles.busy : ''}`}
                  aria-label={day === null || count === 0 ? undefined : t('rulePreview.daySessions', { day, count })}
                >
                  {day}
                  {count > 0 ? <span className={styles.dot} aria-hidden /> : null}
                </span>
              );
            })}
          </div>
        ))}
      </div>
      {monthSessions.length > 0 ? (
        <ul className={styles.list} data-testid="rule-preview-sessions">
          {monthSessions.map((o) => (
            <li key={o.occurrenceKey} className={styles.item}>
              <span className={styles.itemDate}>{formatOccurrenceDate(o.start_date, { language, timeZone: zone })}</span>
              <span className={styles.itemTime}>{formatTimeRange(o.start_date, o.duration_min, zone)}</span>
              <span className={styles.itemTitle}>{sessionTitle}</span>
            </li>
          ))}
        </ul>
      ) : (
        <p className={styles.empty}>{t('rulePreview.emptyMonth')}</p>
      )}
    </section>
  );
}
