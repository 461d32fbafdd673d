import { useMemo } from 'react';
import { useAcademyClasses } from '@/features/classes/queries';
import { useActiveAcademyId, useIsAcademyOwner, useIsProfessor } from '@/features/profile/useRoles';
import { useRecurrenceRules } from '@/features/recurrence/queries';
import { useAcademyTimeZone } from '@/features/recurrence/useAcademyTimeZone';
import { useDesignStore } from '@/stores/designStore';
import { bucketByDay, type Sources } from './assemble';
import { dayPeriod, monthPeriod, weekPeriod, type DayKey, type Period } from './days';
import type { CalendarEvent } from './eventDates';
import { usePeriodStages } from './periodStages';
import { filterBySubscription, NO_SUBSCRIBED_RULES } from './subscriptionFilter';

export const DAY_PAGE_SIZE = 100;
export const WEEK_PAGE_SIZE = 100;
export const MONTH_PAGE_SIZE = 200;

/** The "My courses" switch is a students' filter: teachers always see the whole timetable. */
export function useSubscriptionFilterOffered(): boolean {
  const isOwner = useIsAcademyOwner();
  const isProfessor = useIsProfessor();
  return !isOwner && !isProfessor;
}

export interface PeriodEvents {
  period: Period;
  timeZone: string;
  days: Map<DayKey, CalendarEvent[]>;
  isLoading: boolean;
  isError: boolean;
  refetch: () => void;
}

/**
 * Stored classes, the rules' sessions and the validated workshops of a
 * period of academy-local days, merged and sorted by day. Competitions have
 * no source yet.
 */
function usePeriodEvents(period: Period, timeZone: string, perPage: number, continuations: boolean): PeriodEvents {
  const academyId = useActiveAcademyId();
  const classes = useAcademyClasses(academyId, { startDate: period.first, endDate: period.last, perPage });
  const rules = useRecurrenceRules(academyId);
  const stages = usePeriodStages(period, academyId !== null);
  const filterChosen = useDesignStore((s) => s.showSubscribedCoursesOnly);
  const filterOn = useSubscriptionFilterOffered() && filterChosen;

  const days = useMemo(() => {
    const sources: Sources = {
      classes: classes.data ?? [],
      rules: rules.data ?? [],
      // A workshop list that cannot be read leaves the timetable whole.
      stages: stages.data ?? [],
    };
    const buckets = bucketByDay(sources, period, timeZone, { continuations });
    if (filterOn) {
      // Subscriptions are not held on the client yet: no rule counts as subscribed.
      for (const [day, events] of buckets) buckets.set(day, filterBySubscription(events, NO_SUBSCRIBED_RULES));
    }
    return buckets;
  }, [classes.data, rules.data, stages.data, period, timeZone, continuations, filterOn]);

  return {
    period,
    timeZone,
    days,
    isLoading: classes.isPending || rules.isPending,
    isError: classes.isError,
    refetch: () => {
      void classes.refetch();
      void rules.refetch();
      void stages.refetch();
    },
  };
}

export function useClassesForDate(day: DayKey) {
  const timeZone = useAcademyTimeZone();
  const period = useMemo(() => dayPeriod(day, timeZone), [day, timeZone]);
  const result = usePeriodEvents(period, timeZone, DAY_PAGE_SIZE, false);
  return { ...result, events: result.days.get(day) ?? [] };
}

export function useCalendarEventsForWeek(anyDay: DayKey) {
  const timeZone = useAcademyTimeZone();
  const period = useMemo(() => weekPeriod(anyDay, timeZone), [anyDay, timeZone]);
  return usePeriodEvents(period, timeZone, WEEK_PAGE_SIZE, true);
}

export function useCalendarEventsForMonth(anyDay: DayKey) {
  const timeZone = useAcademyTimeZone();
  const period = useMemo(() => monthPeriod(anyDay, timeZone), [anyDay, timeZone]);
  return usePeriodEvents(period, timeZone, MONTH_PAGE_SIZE, false);
}
