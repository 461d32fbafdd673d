import { format } from 'date-fns';
import { fr } from 'date-fns/locale/fr';
import { dayNumber, wallTimeOf } from '@/features/recurrence/zonedTime';

export type TaskDateKind = 'today' | 'tomorrow' | 'other';

export interface TaskDate {
  kind: TaskDateKind;
  /** "mardi 15 déc.": the task list writes class days the French way whatever the language. */
  date: string;
  time: string;
}

/** When a task's class takes place, read on the academy's clock; null without a readable date. */
export function taskClassDate(iso: string | null | undefined, now: Date, timeZone: string): TaskDate | null {
  if (!iso) return null;
  const instant = new Date(iso);
  if (Number.isNaN(instant.getTime())) return null;
  const wall = wallTimeOf(instant, timeZone);
  const today = wallTimeOf(now, timeZone);
  const days = dayNumber(wall.year, wall.month, wall.day) - dayNumber(today.year, today.month, today.day);
  // A Date whose own fields read the academy's wall clock, for date-fns to format.
  const shown = new Date(wall.year, wall.month - 1, wall.day, wall.hour, wall.minute);
  return {
    kind: days === 0 ? 'today' : days === 1 ? 'tomorrow' : 'other',
    date: format(shown, 'EEEE d MMM', { locale: fr }),
    time: format(shown, 'HH:mm'),
  };
}
