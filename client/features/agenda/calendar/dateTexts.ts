import { format } from 'date-fns';
import { fr } from 'date-fns/locale/fr';
import { getDateLocale } from '@/utils/dateLocale';
import { addDays, calendarDate, dayRange, type DayKey } from './days';

const upperFirst = (text: string) => text.charAt(0).toLocaleUpperCase('fr') + text.slice(1);

/** The day page's heading, always in French: "Mardi 10 mars 2026". */
export const frenchDayHeading = (day: DayKey) => upperFirst(format(calendarDate(day), 'EEEE d MMMM yyyy', { locale: fr }));

/** In the interface language from here on. */
export const shortWeekday = (day: DayKey) => format(calendarDate(day), 'EEE', { locale: getDateLocale() });
export const dayNumberText = (day: DayKey) => String(Number(day.slice(8)));
export const monthHeading = (day: DayKey) => upperFirst(format(calendarDate(day), 'LLLL yyyy', { locale: getDateLocale() }));

export function weekHeading(monday: DayKey): string {
  const sunday = addDays(monday, 6);
  const locale = getDateLocale();
  const sameMonth = monday.slice(0, 7) === sunday.slice(0, 7);
  const from = format(calendarDate(monday), sameMonth ? 'd' : 'd MMM', { locale });
  return `${from} – ${format(calendarDate(sunday), 'd MMM yyyy', { locale })}`;
}

// Any Monday: its week names the days.
const A_MONDAY = '2024-01-01';

/** Monday to Sunday, short names. */
export const weekdayNames = () => dayRange(A_MONDAY, addDays(A_MONDAY, 6)).map(shortWeekday);
