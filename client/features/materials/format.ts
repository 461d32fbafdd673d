import { format, isValid, parseISO } from 'date-fns';
import { getDateLocale } from '@/utils/dateLocale';

function dateOf(value: string | null | undefined): Date | null {
  if (!value) return null;
  const date = parseISO(value);
  return isValid(date) ? date : null;
}

function intl(value: string | null | undefined, language: string, options: Intl.DateTimeFormatOptions): string {
  const date = dateOf(value);
  if (!date) return '';
  try {
    return new Intl.DateTimeFormat(language, options).format(date);
  } catch {
    return new Intl.DateTimeFormat('fr-FR', options).format(date);
  }
}

/** "05 mars 2024": two-digit day, short month, year. */
export const shortDate = (value: string | null | undefined, language: string) =>
  intl(value, language, { day: '2-digit', month: 'short', year: 'numeric' });

/** "5 mars 2024": numeric day, month name, year. */
export const longDate = (value: string | null | undefined, language: string) =>
  intl(value, language, { day: 'numeric', month: 'long', year: 'numeric' });

/** A date-fns pattern in the interface's date language; empty when the value is unreadable. */
export function patternDate(value: string | null | undefined, pattern: string): string {
  const date = dateOf(value);
  return date ? format(date, pattern, { locale: getDateLocale() }) : '';
}

/** The first line of a text, for one-line previews. */
export const firstLine = (text: string | null | undefined) => (text ?? '').split('\n').find((line) => line.trim())?.trim() ?? '';
