import { format } from 'date-fns';
import { getDateFnsLocale, getSystemLocaleString } from '@/utils/dateLocale';
import { frequencyOf, parseByDay } from './recurrenceUtils';
import type { DayOfWeek, RecurrenceRule } from './types';
import { dayNumber, resolveTimeZone, wallTimeOf } from './zonedTime';

// Texts describing a rule. They take the translation function and the
// language rather than reading the app's, so lists, cards and the editor
// can share them and tests can call them as they are.

export type Translate = (key: string, options?: Record<string, unknown>) => string;

export interface FormatContext {
  t: Translate;
  language: string;
  /** The academy's zone; the browser's when absent. */
  timeZone?: string | null;
}

type RuleText = Pick<RecurrenceRule, 'frequency' | 'interval' | 'by_day'>;

const dayName = (t: Translate, day: DayOfWeek) => t(`common:recurrence.days.${day}`);
export const shortDayName = (t: Translate, day: DayOfWeek) => t(`common:recurrence.daysShort.${day}`);

/** "a", "a et b", "a, b et c" in the language's own words. */
export function joinList(t: Translate, items: string[]): string {
  if (items.length <= 1) return items.join('');
  const rest = items.slice(0, -1).join(t('classes:ruleFormat.listSeparator'));
  return t('classes:ruleFormat.listLast', { rest, last: items[items.length - 1] });
}

const intervalOf = (rule: RuleText) => (Number.isInteger(rule.interval) && rule.interval > 1 ? rule.interval : 1);

/** "Toutes les 2 semaines les lundi et mercredi", "Every week on Monday and Wednesday". */
export function formatRecurrencePattern(rule: RuleText, { t }: FormatContext): string {
  const frequency = frequencyOf(rule);
  if (!frequency) return '';
  const n = intervalOf(rule);
  const every =
    n === 1 ? t(`classes:ruleFormat.every.${frequency}`) : t(`classes:ruleFormat.everyN.${frequency}`, { count: n });
  const days = frequency === 'weekly' ? parseByDay(rule.by_day) : [];
  if (days.length === 0) return every;
  return t('classes:ruleFormat.onDays', {
    pattern: every,
    days: joinList(t, days.map((d) => dayName(t, d))),
    count: days.length,
  });
}

/** The last day of a rule as the language writes a short date: 30/06/2026, 06/30/2026. */
function formatUntilDay(until: string, language: string, timeZone: string): string {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(until.trim());
  let dayNo: number;
  if (m) {
    dayNo = dayNumber(Number(m[1]), Number(m[2]), Number(m[3]));
  } else {
    const instant = new Date(until);
    if (Number.isNaN(instant.getTime())) return '';
    const w = wallTimeOf(instant, timeZone);
    dayNo = dayNumber(w.year, w.month, w.day);
  }
  const locale = language === 'en' ? 'en-US' : language;
  return new Intl.DateTimeFormat(locale, { day: '2-digit', month: '2-digit', year: 'numeric', timeZone: 'UTC' }).format(
    new Date(dayNo * 86_400_000),
  );
}

/** "Lun, Mer • 90 min • Jusqu'au 30/06/2026" */
export function formatRecurrenceSummary(
  rule: RuleText & Pick<RecurrenceRule, 'duration_min' | 'until' | 'count'>,
  { t, language, timeZone }: FormatContext,
): string {
  const parts: string[] = [];
  const days = frequencyOf(rule) === 'weekly' ? parseByDay(rule.by_day) : [];
  if (days.length > 0) parts.push(days.map((d) => shortDayName(t, d)).join(', '));
  if (rule.duration_min && rule.duration_min > 0) parts.push(t('classes:ruleFormat.duration', { minutes: rule.duration_min }));
  const untilText = rule.until ? formatUntilDay(rule.until, language, resolveTimeZone(timeZone)) : '';
  if (untilText) parts.push(t('classes:ruleFormat.until', { date: untilText }));
  else if (rule.count && rule.count > 0) parts.push(t('classes:ruleFormat.count', { count: rule.count }));
  return parts.join(' • ');
}

/** "Lun, Mer", "Daily", "Every 2d", "Monthly", "Every 3 mo". */
export function formatShortRecurrence(rule: RuleText, { t }: FormatContext): string {
  const frequency = frequencyOf(rule);
  if (!frequency) return '';
  const days = frequency === 'weekly' ? parseByDay(rule.by_day) : [];
  if (days.length > 0) return days.map((d) => shortDayName(t, d)).join(', ');
  const n = intervalOf(rule);
  return n === 1 ? t(`classes:ruleFormat.short.${frequency}`) : t(`classes:ruleFormat.shortN.${frequency}`, { count: n });
}

/**
 * "19:00 - 20:30" at the academy's wall clock. Clock times follow the
 * system's regional settings, as everywhere else in the app.
 */
export function formatTimeRange(
  start: Date | string | number,
  minutes = 90,
  timeZone?: string | null,
  clockLocale: string = getSystemLocaleString(),
): string {
  const from = new Date(start);
  if (Number.isNaN(from.getTime())) return '';
  const to = new Date(from.getTime() + minutes * 60_000);
  const options: Intl.DateTimeFormatOptions = { hour: 'numeric', minute: '2-digit', timeZone: resolveTimeZone(timeZone) };
  let clock: Intl.DateTimeFormat;
  try {
    clock = new Intl.DateTimeFormat(clockLocale, options);
  } catch {
    clock = new Intl.DateTimeFormat('fr-FR', options);
  }
  return `${clock.format(from)} - ${clock.format(to)}`;
}

/** "lundi 15 juin 2026": the academy's local day, named in the interface language. */
export function formatOccurrenceDate(
  date: Date | string | number,
  { language, timeZone }: Pick<FormatContext, 'language' | 'timeZone'>,
): string {
  const instant = new Date(date);
  if (Number.isNaN(instant.getTime())) return '';
  const w = wallTimeOf(instant, resolveTimeZone(timeZone));
  return format(new Date(w.year, w.month - 1, w.day), 'EEEE d MMMM yyyy', { locale: getDateFnsLocale(language) });
}
