import { format } from 'date-fns';
import { getDateLocale } from '@/utils/dateLocale';
import { readDate } from '../logic/aggregates';

/** A server date in the UI language with the given pattern; null when missing or unreadable. */
export function formatDate(text: string | null | undefined, pattern: string): string | null {
  const date = readDate(text);
  return date ? format(date, pattern, { locale: getDateLocale() }) : null;
}

/** Local date and time. */
export const formatDateTime = (text: string | null | undefined) => formatDate(text, 'd MMM yyyy HH:mm');
