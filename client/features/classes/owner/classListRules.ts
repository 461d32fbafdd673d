// What the owner's class list shows and in which order. Filter days are
// calendar days ("YYYY-MM-DD") of the academy's clock; a class belongs to a
// day when its start instant falls between that day's first and last instant.
import { compareText } from '@/components/ui/table/sorting';
import { eventDate, statusOf } from '../schedule';
import type { ClassRecord, OccurrenceStatus } from '../types';

export type StatusFilter = 'all' | OccurrenceStatus;
export type ClassSort = 'date-asc' | 'date-desc' | 'title-asc' | 'title-desc';

export interface OwnerClassFilters {
  search: string;
  status: StatusFilter;
  /** "YYYY-MM-DD", or null for no lower bound. */
  startDate: string | null;
  /** "YYYY-MM-DD", included, or null for no upper bound. */
  endDate: string | null;
  recurrenceRuleId: number | null;
  sportId: number | null;
}

const DAY = /^(\d{4})-(\d{2})-(\d{2})$/;

/** The local calendar day of an instant, "YYYY-MM-DD". */
export function dayOf(date: Date): string {
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

/** The first instant of a local day, or null when the text is not a real day. */
export function startOfDay(day: string): Date | null {
  const match = DAY.exec(day);
  if (!match) return null;
  const [year, month, date] = [Number(match[1]), Number(match[2]) - 1, Number(match[3])];
  const start = new Date(year, month, date);
  // 2025-02-30 would roll over into March: not a day.
  return start.getFullYear() === year && start.getMonth() === month && start.getDate() === date ? start : null;
}

/** The last instant of a local day (the next day's start minus a millisecond, whatever its length). */
export function endOfDay(day: string): Date | null {
  const start = startOfDay(day);
  if (!start) return null;
  return new Date(new Date(start.getFullYear(), start.getMonth(), start.getDate() + 1).getTime() - 1);
}

export function defaultFilters(today: Date = new Date()): OwnerClassFilters {
  return { search: '', status: 'all', startDate: dayOf(today), endDate: null, recurrenceRuleId: null, sportId: null };
}

/** Whether the dates are other than "from today on". */
export function datesChanged(filters: Pick<OwnerClassFilters, 'startDate' | 'endDate'>, today: Date = new Date()): boolean {
  return filters.startDate !== dayOf(today) || filters.endDate !== null;
}

/** Whether any filter differs from its default. */
export function filtersChanged(filters: OwnerClassFilters, today: Date = new Date()): boolean {
  return (
    filters.search.trim() !== '' ||
    filters.status !== 'all' ||
    filters.recurrenceRuleId !== null ||
    filters.sportId !== null ||
    datesChanged(filters, today)
  );
}

export function filterClasses(classes: readonly ClassRecord[], filters: OwnerClassFilters): ClassRecord[] {
  const search = filters.search.trim().toLowerCase();
  const from = filters.startDate ? startOfDay(filters.startDate) : null;
  const to = filters.endDate ? endOfDay(filters.endDate) : null;
  const byDate = filters.startDate !== null || filters.endDate !== null;
  return classes.filter((k) => {
    if (search && !`${k.title ?? ''}\n${k.description ?? ''}`.toLowerCase().includes(search)) return false;
    if (filters.status !== 'all' && statusOf(k) !== filters.status) return false;
    if (byDate) {
      const start = eventDate(k);
      if (!start) return false;
      if (from && start < from) return false;
      if (to && start > to) return false;
    }
    if (filters.recurrenceRuleId !== null && k.recurrence_rule_id !== filters.recurrenceRuleId) return false;
    if (filters.sportId !== null && (k.sport_id ?? k.sport?.id) !== filters.sportId) return false;
    return true;
  });
}

// Missing or unreadable dates sort as the earliest instant.
const startOf = (k: ClassRecord) => eventDate(k)?.getTime() ?? Number.NEGATIVE_INFINITY;

export function sortClasses(classes: readonly ClassRecord[], sort: ClassSort): ClassRecord[] {
  const sign = sort.endsWith('desc') ? -1 : 1;
  const compare = sort.startsWith('date')
    ? (a: ClassRecord, b: ClassRecord) => {
        const [x, y] = [startOf(a), startOf(b)];
        return x === y ? 0 : x < y ? -1 : 1;
      }
    : (a: ClassRecord, b: ClassRecord) => compareText(a.title, b.title);
  return [...classes].sort((a, b) => sign * compare(a, b));
}
