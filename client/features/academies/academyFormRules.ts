// The checks of the academy edit form, apart from the screen that shows them.
import { isValidAcademyEmail, normalizeLinks, type LinkField, type Links } from './formRules';
import type { Sport } from '@/features/belts/types';
import type { AcademyFormData } from './types';

export interface AcademyFormValues extends Links {
  name: string;
  description: string;
  phone: string;
  email: string;
  sportIds: number[];
}

/** The sports an academy may teach: club activities are not offered. */
export function pickableSports(sports: readonly Sport[] | undefined): Sport[] {
  return (sports ?? []).filter((sport) => sport.kind !== 'club_activity');
}

/** The chosen ids with `id` added, or removed when it was chosen. */
export function toggleSportId(chosen: readonly number[], id: number): number[] {
  return chosen.includes(id) ? chosen.filter((other) => other !== id) : [...chosen, id];
}

export type AcademyFormErrors = Partial<Record<'name' | 'email' | LinkField, 'required' | 'invalid'>>;

/** The errors to show, or the data to send: normalised links, blank links left out. */
export function checkAcademyForm(values: AcademyFormValues): { errors: AcademyFormErrors; data: AcademyFormData } {
  const errors: AcademyFormErrors = {};
  if (!values.name.trim()) errors.name = 'required';
  if (values.email.trim() && !isValidAcademyEmail(values.email)) errors.email = 'invalid';
  const { links, invalid } = normalizeLinks(values);
  for (const field of invalid) errors[field] = 'invalid';
  return {
    errors,
    data: {
      name: values.name.trim(),
      description: values.description.trim(),
      phone: values.phone.trim(),
      email: values.email.trim(),
      ...links,
      // The list replaces the academy's sports, so it is always sent whole.
      sportIds: [...values.sportIds],
    },
  };
}

const sameIds = (a: unknown, b: readonly number[]) =>
  Array.isArray(a) && a.length === b.length && b.every((id) => a.includes(id));

/** The names of the submitted fields whose value differs from the stored one (a list of ids in any order is the same). */
export function changedFields(before: Partial<Record<string, unknown>>, data: AcademyFormData): string[] {
  return Object.entries(data)
    .filter(([field, value]) => (Array.isArray(value) ? !sameIds(before[field] ?? [], value) : (before[field] ?? '') !== value))
    .map(([field]) => field);
}
