// The checks of the academy edit form, apart from the screen that shows them.
import { isValidAcademyEmail, normalizeLinks, type LinkField, type Links } from './formRules';
import type { AcademyFormData } from './types';

export interface AcademyFormValues extends Links {
  name: string;
  description: string;
  phone: string;
  email: string;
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
    },
  };
}

/** The names of the submitted fields whose value differs from the stored one. */
export function changedFields(before: Partial<Record<string, unknown>>, data: AcademyFormData): string[] {
  return Object.entries(data)
    .filter(([field, value]) => (before[field] ?? '') !== value)
    .map(([field]) => field);
}
