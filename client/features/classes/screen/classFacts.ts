import { format } from 'date-fns';
import { getDateLocale, formatLocaleTimeRange, formatLocaleTime } from '@/utils/dateLocale';
import { classEnd, eventDate } from '../schedule';
import type { ClassRecord } from '../types';

/** Without a duration of its own (or its rule's), a class lasts an hour. */
export const DEFAULT_DURATION_MIN = 60;

export interface ClassTiming {
  start: Date;
  end: Date;
  minutes: number;
}

export function classTiming(k: ClassRecord): ClassTiming | null {
  const start = eventDate(k);
  if (!start) return null;
  const end = classEnd(start, k.duration_min, DEFAULT_DURATION_MIN);
  return { start, end, minutes: Math.round((end.getTime() - start.getTime()) / 60_000) };
}

/** "Wednesday 16 December 2026" in the interface language; the clock follows the system's settings. */
export const longDay = (date: Date) => format(date, 'EEEE d MMMM yyyy', { locale: getDateLocale() });
export const timeRange = (timing: ClassTiming) => formatLocaleTimeRange(timing.start, timing.end);
export const dayAndTime = (date: Date) => `${longDay(date)} · ${formatLocaleTime(date)}`;

/** The start before the move, when the class was moved. */
export function scheduledStart(k: ClassRecord): Date | null {
  const text = k.original_date || null;
  if (!text) return null;
  const date = new Date(text);
  return Number.isNaN(date.getTime()) ? null : date;
}

export function classCounts(k: ClassRecord) {
  const materials = k.materials ?? [];
  return {
    students: k.students?.length ?? k.participants_count ?? 0,
    materials: materials.length,
    videos: (k.videos?.length ?? 0) + materials.filter((m) => !!m.youtube_link).length,
  };
}
