import { format } from 'date-fns';
import type { TFunction } from 'i18next';
import { getDateLocale } from '@/utils/dateLocale';
import { hasTitle } from '../schedule';
import type { ClassRecord } from '../types';

/** The title, or "Class #{{id}}" for an untitled class. */
export function classTitle(k: Pick<ClassRecord, 'id' | 'title'>, t: TFunction): string {
  return hasTitle(k) ? k.title!.trim() : t('classes:ownerClasses.untitled', { id: k.id });
}

/** A date in the interface language, e.g. "EEE d MMM yyyy". */
export function formatDay(date: Date, pattern: string): string {
  return format(date, pattern, { locale: getDateLocale() });
}
