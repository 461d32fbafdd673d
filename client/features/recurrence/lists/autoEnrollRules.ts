import { compareText } from '@/components/ui/table/sorting';
import type { AutoEnrolledMember } from '../types';

/** The auto-enrolled members by first name, then last name. */
export function sortByName<T extends Pick<AutoEnrolledMember, 'firstName' | 'lastName'>>(members: readonly T[]): T[] {
  return [...members].sort((a, b) => compareText(a.firstName, b.firstName) || compareText(a.lastName, b.lastName));
}

/** What saving the selector would change, in the order of the current list and of the selection. */
export function pendingChanges(current: readonly number[], selected: readonly number[]): { toAdd: number[]; toRemove: number[] } {
  const now = new Set(current);
  const next = new Set(selected);
  return { toAdd: selected.filter((id) => !now.has(id)), toRemove: current.filter((id) => !next.has(id)) };
}

/** A capacity of null (or not a positive number) puts no limit on the selection. */
export function capacityReached(selectedCount: number, maxCapacity: number | null): boolean {
  return maxCapacity !== null && maxCapacity > 0 && selectedCount >= maxCapacity;
}

/** The `maxCapacity` parameter: a positive whole number, else no limit. */
export function parseCapacity(text: string | null): number | null {
  const n = Number(text);
  return text && Number.isInteger(n) && n > 0 ? n : null;
}

export interface SaveOutcome {
  added: number;
  removed: number;
  /** The first failure, after which nothing else was tried. */
  failed: boolean;
}

/**
 * Removals first, so that a full rule has room for the newcomers, one member
 * at a time; the first refusal stops the rest.
 */
export async function saveAutoEnrollChanges(
  changes: { toAdd: readonly number[]; toRemove: readonly number[] },
  remove: (userId: number) => Promise<unknown>,
  add: (userId: number) => Promise<unknown>,
): Promise<SaveOutcome> {
  const outcome: SaveOutcome = { added: 0, removed: 0, failed: false };
  try {
    for (const id of changes.toRemove) {
      await remove(id);
      outcome.removed += 1;
    }
    for (const id of changes.toAdd) {
      await add(id);
      outcome.added += 1;
    }
  } catch {
    outcome.failed = true;
  }
  return outcome;
}
