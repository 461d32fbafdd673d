import { format } from 'date-fns';
import { fr } from 'date-fns/locale/fr';
import { eventDate } from '@/features/classes/schedule';
import type { ClassRecord } from '@/features/classes/types';
import { localDayOf } from '@/features/recurrence/recurrenceUtils';

export interface DateSection<T> {
  /** The academy-local day, "yyyy-MM-dd". */
  day: string;
  /** "Mardi 15 décembre", with the year when it is not the current one. */
  title: string;
  isToday: boolean;
  isPast: boolean;
  items: T[];
}

/** "Mardi 15 décembre": section titles are written the French way whatever the language. */
export function sectionTitle(day: string, today: string): string {
  const [year, month, date] = day.split('-').map(Number);
  const pattern = day.slice(0, 4) === today.slice(0, 4) ? 'EEEE d MMMM' : 'EEEE d MMMM yyyy';
  const text = format(new Date(year, month - 1, date), pattern, { locale: fr });
  return text.charAt(0).toUpperCase() + text.slice(1);
}

/**
 * Classes bucketed by their day on the academy's clock, days ascending and
 * each day's classes by start. Classes without a readable date are left out.
 */
export function groupByDate<T extends ClassRecord>(items: readonly T[], timeZone: string, now = new Date()): DateSection<T>[] {
  const today = localDayOf(now, timeZone)!;
  const byDay = new Map<string, { start: number; item: T }[]>();
  for (const item of items) {
    const start = eventDate(item);
    const day = start ? localDayOf(start, timeZone) : null;
    if (!start || !day) continue;
    const list = byDay.get(day) ?? [];
    list.push({ start: start.getTime(), item });
    byDay.set(day, list);
  }
  return [...byDay.keys()].sort().map((day) => ({
    day,
    title: sectionTitle(day, today),
    isToday: day === today,
    isPast: day < today,
    items: byDay
      .get(day)!
      .sort((a, b) => a.start - b.start)
      .map((entry) => entry.item),
  }));
}

/** The section the list opens at: today's, else the first one after it. */
export function openingSectionIndex(sections: readonly DateSection<unknown>[]): number {
  return sections.findIndex((s) => !s.isPast);
}
