import type { Academy, Role } from './types';
import { Role as Roles } from './types';

export interface SwitcherEntry {
  academy: Academy;
  role: Role | null;
  /** The role is shown beside the name only where it tells entries apart. */
  showRole: boolean;
}

/**
 * The user's academies, plus the active one when the list misses it. Roles
 * are shown only when the list mixes roles, and then for the academies the
 * user runs or teaches at.
 */
export function switcherEntries(
  academies: readonly { academy: Academy; role: Role | null }[],
  active: { academy: Academy; role: Role | null } | null,
): SwitcherEntry[] {
  const list = [...academies];
  if (active && !list.some((entry) => entry.academy.id === active.academy.id)) list.push(active);
  const mixed = new Set(list.map((entry) => entry.role)).size > 1;
  return list.map((entry) => ({
    ...entry,
    showRole: mixed && (entry.role === Roles.Owner || entry.role === Roles.Professor),
  }));
}

/** The first letters of the first two words, upper-cased. */
export function initialsOf(name: string): string {
  return name
    .trim()
    .split(/\s+/)
    .slice(0, 2)
    .map((word) => word.charAt(0))
    .join('')
    .toUpperCase();
}
