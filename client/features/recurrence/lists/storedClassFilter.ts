import { eventDate } from '@/features/classes/schedule';
import type { ClassRecord } from '@/features/classes/types';

export type StoredClassFilter = 'all' | 'upcoming' | 'past';
export const STORED_CLASS_FILTERS: readonly StoredClassFilter[] = ['all', 'upcoming', 'past'];

/**
 * The rule's stored classes split by their start (a moved class by its new one):
 * upcoming from now on, past before now. A class without a readable start is
 * in neither, only in "all".
 */
export function splitStoredClasses(classes: readonly ClassRecord[], now: Date = new Date()): Record<StoredClassFilter, ClassRecord[]> {
  const dated = classes
    .map((k) => ({ k, at: eventDate(k)?.getTime() ?? null }))
    .sort((a, b) => (a.at ?? Infinity) - (b.at ?? Infinity));
  return {
    all: dated.map((d) => d.k),
    upcoming: dated.filter((d) => d.at !== null && d.at >= now.getTime()).map((d) => d.k),
    // The most recent past class first: that is the one an owner looks for.
    past: dated
      .filter((d) => d.at !== null && d.at < now.getTime())
      .map((d) => d.k)
      .reverse(),
  };
}
