import { compareText, sortRows, type SortState } from '@/components/ui/table/sorting';
import { frequencyOf, isRuleActive, parseByDay } from '../recurrenceUtils';
import { DAYS_OF_WEEK, type RecurrenceRule } from '../types';
import { resolveTimeZone, wallTimeOf } from '../zonedTime';
import { placeName, professorName } from './ruleText';

// The timetable reads like a week: Monday's classes first, each day by start
// time. Rules without weekdays (daily, monthly, yearly) come after the week.

const NO_DAY = DAYS_OF_WEEK.length;
// A start that cannot be read sorts after every real time of day.
const NO_TIME = 24 * 60;

/** 0 for a rule held on Mondays … 6 for Sundays only; rules without weekdays after them. */
export function dayRankOf(rule: Pick<RecurrenceRule, 'frequency' | 'by_day'>): number {
  if (frequencyOf(rule) !== 'weekly') return NO_DAY;
  const ranks = parseByDay(rule.by_day).map((day) => DAYS_OF_WEEK.indexOf(day));
  return ranks.length > 0 ? Math.min(...ranks) : NO_DAY;
}

/** Minutes after midnight of the first session's start, on the academy's clock. */
export function startMinutesOf(rule: Pick<RecurrenceRule, 'start_date'>, timeZone?: string | null): number {
  const start = new Date(rule.start_date);
  if (Number.isNaN(start.getTime())) return NO_TIME;
  const wall = wallTimeOf(start, resolveTimeZone(timeZone));
  return wall.hour * 60 + wall.minute;
}

const weekPosition = (rule: RecurrenceRule, timeZone?: string | null) => dayRankOf(rule) * (NO_TIME + 1) + startMinutesOf(rule, timeZone);

export type RuleOrder = 'day' | 'title';

/** A sorted copy: by weekday then time, or by title as a French reader sorts it (then by weekday). */
export function orderRules(rules: readonly RecurrenceRule[], order: RuleOrder, timeZone?: string | null): RecurrenceRule[] {
  const byWeek = (a: RecurrenceRule, b: RecurrenceRule) => weekPosition(a, timeZone) - weekPosition(b, timeZone);
  if (order === 'day') return [...rules].sort(byWeek);
  return [...rules].sort((a, b) => compareText(a.title?.trim(), b.title?.trim()) || byWeek(a, b));
}

export type RuleSortKey = 'title' | 'sport' | 'day' | 'time' | 'duration' | 'professor' | 'place' | 'status';

/** The table's column sort; the rows come in already in the chosen order, which ties keep. */
export function sortRuleRows(
  rules: readonly RecurrenceRule[],
  sort: SortState<RuleSortKey> | null,
  timeZone?: string | null,
  now: Date = new Date(),
): RecurrenceRule[] {
  return sortRows(rules, sort, (rule, key) => {
    switch (key) {
      case 'title':
        return rule.title?.trim();
      case 'sport':
        return rule.sport?.slug;
      case 'day':
        return weekPosition(rule, timeZone);
      case 'time':
        return startMinutesOf(rule, timeZone);
      case 'duration':
        return rule.duration_min ?? 0;
      case 'professor':
        return professorName(rule);
      case 'place':
        return placeName(rule);
      case 'status':
        return isRuleActive(rule, now, timeZone) ? 0 : 1;
    }
  });
}
