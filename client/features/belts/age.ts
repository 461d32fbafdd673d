export type BeltCategory = 'adult' | 'child';

/** Below this age the child belts are offered first. */
const ADULT_AGE = 16;

/**
 * Age in sport terms: the calendar year minus the birth year, with no month or
 * day correction, as federations count age categories.
 */
export function calculateAge(birthday: string | Date | null | undefined, now: Date = new Date()): number | undefined {
  if (!birthday) return undefined;
  const year = typeof birthday === 'string' ? Number.parseInt(birthday.slice(0, 4), 10) : birthday.getFullYear();
  if (!Number.isFinite(year)) return undefined;
  return now.getFullYear() - year;
}

export function getDefaultBeltCategory(birthday: string | Date | null | undefined, now: Date = new Date()): BeltCategory {
  const age = calculateAge(birthday, now);
  return age !== undefined && age < ADULT_AGE ? 'child' : 'adult';
}
