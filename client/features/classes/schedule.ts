import type { ClassRecord } from './types';

/** The single start of a class: its new date after a move, else its scheduled one. */
export function eventDateText(k: Pick<ClassRecord, 'actual_date' | 'original_date' | 'start_time'>): string | null {
  return k.actual_date || k.original_date || k.start_time || null;
}

/** That start as a Date, or null when missing or not a date. */
export function eventDate(k: Pick<ClassRecord, 'actual_date' | 'original_date' | 'start_time'>): Date | null {
  const text = eventDateText(k);
  if (!text) return null;
  const date = new Date(text);
  return Number.isNaN(date.getTime()) ? null : date;
}

/** The end: start plus the class's duration, else the given default. */
export function classEnd(start: Date, durationMin: number | null | undefined, fallbackMin: number): Date {
  const minutes = durationMin && durationMin > 0 ? durationMin : fallbackMin;
  return new Date(start.getTime() + minutes * 60_000);
}

export const isMoved = (k: Pick<ClassRecord, 'status' | 'actual_date'>) => k.status === 'moved' || !!k.actual_date;
export const isCanceled = (k: Pick<ClassRecord, 'status'>) => k.status === 'canceled';
/** The status, an absent one meaning "normal". */
export const statusOf = (k: Pick<ClassRecord, 'status'>) => k.status ?? 'normal';

/** "Class #{{id}}" stands in for an empty title on the cards. */
export function hasTitle(k: Pick<ClassRecord, 'title'>): boolean {
  return !!k.title && k.title.trim() !== '';
}
