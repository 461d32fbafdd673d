import { keepPreviousData, useQuery } from '@tanstack/react-query';
import { classesApi } from '@/features/classes/api';
import { isUserEnrolled } from '@/features/classes/lists/cardFacts';
import { classKeys } from '@/features/classes/keys';
import { eventDate } from '@/features/classes/schedule';
import type { ClassRecord } from '@/features/classes/types';
import { localDayOf } from '@/features/recurrence/recurrenceUtils';
import { civilDate, dayNumber, isoDay } from '@/features/recurrence/zonedTime';
import type { AgendaClass } from '../types';

/** How far ahead the list reaches, and how much each "Past classes" adds. */
export const DAYS_AHEAD = 90;
export const PAST_DAYS_STEP = 30;
// The academy's whole history is never asked for: the request is bounded by
// local days, and reaches one step further back than shown so that the
// "Past classes" button knows whether there is anything to add.
const PER_PAGE = 1000;

const MINUTE = 60_000;

function shiftDay(day: string, days: number): string {
  const [y, m, d] = day.split('-').map(Number);
  return isoDay(civilDate(dayNumber(y, m, d) + days));
}

/** The user attends, teaches or assists: a canceled enrolment does not count. */
export function isOwnClass(k: ClassRecord, userId: number | null): boolean {
  if (userId === null) return false;
  if ((k.professor_id ?? k.professor?.id ?? null) === userId) return true;
  if ((k.assistants ?? []).some((a) => a.id === userId)) return true;
  return isUserEnrolled(k, userId);
}

export interface EnrolledItems {
  items: AgendaClass[] | undefined;
  /** Older classes of the user exist just before the shown ones. */
  hasOlder: boolean;
  isLoading: boolean;
  isFetching: boolean;
  error: unknown;
  refetch: () => void;
}

export function useEnrolledItems(
  academyId: number | null,
  userId: number | null,
  timeZone: string,
  pastDays: number,
  now = new Date(),
): EnrolledItems {
  const today = localDayOf(now, timeZone)!;
  const firstShown = shiftDay(today, -pastDays);
  const startDate = shiftDay(firstShown, -PAST_DAYS_STEP);
  const endDate = shiftDay(today, DAYS_AHEAD);
  const query = useQuery({
    queryKey: classKeys.academy(academyId ?? 0, startDate, endDate, PER_PAGE),
    queryFn: () => classesApi.getClassesByAcademy(academyId!, { start_date: startDate, end_date: endDate, per_page: PER_PAGE }),
    enabled: academyId !== null,
    staleTime: 5 * MINUTE,
    // Loading more past days keeps the list on screen meanwhile.
    placeholderData: keepPreviousData,
  });
  let items: AgendaClass[] | undefined;
  let hasOlder = false;
  if (query.data) {
    items = [];
    for (const k of query.data) {
      if (!isOwnClass(k, userId)) continue;
      const start = eventDate(k);
      const day = start ? localDayOf(start, timeZone) : null;
      if (!day) continue;
      if (day < firstShown) hasOlder = true;
      else items.push({ ...k, isJoined: true });
    }
  }
  return {
    items,
    hasOlder,
    isLoading: query.isLoading,
    isFetching: query.isFetching,
    error: query.isError ? query.error : undefined,
    refetch: () => void query.refetch(),
  };
}
