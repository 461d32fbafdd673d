// The statistics screen's arithmetic: streaks over weekly points and the
// joined summaries of two yearly series.
import type {
  AttendanceStatistics,
  MonthlyTimeseries,
  TimeseriesParams,
  TimeseriesSummary,
  WeeklyPoint,
  WeeklyTimeseries,
} from './types';

/** The fields each kind of period needs before a series may be asked for. */
export function timeseriesParamsComplete(params: TimeseriesParams): boolean {
  const known = (value: unknown) => value !== undefined && value !== null && value !== '';
  switch (params.period) {
    case 'year':
      return known(params.year);
    case 'month':
      return known(params.year) && known(params.month);
    case 'custom':
      return known(params.startDate) && known(params.endDate);
    default:
      return false;
  }
}

export const roundOne = (value: number) => Math.round(value * 10) / 10;
const ratio = (total: number, count: number) => (count > 0 ? roundOne(total / count) : 0);

export interface Streaks {
  current: number;
  best: number;
}

/**
 * Weeks in a row with at least one class. The current streak runs back from
 * the newest week, so a week without a class yet breaks it.
 */
export function attendanceStreaks(points: readonly WeeklyPoint[]): Streaks {
  const newestFirst = [...points].sort((a, b) => b.year - a.year || b.weekNumber - a.weekNumber);
  let current = 0;
  while (current < newestFirst.length && newestFirst[current].classesAttended > 0) current += 1;
  let best = 0;
  let run = 0;
  for (const point of newestFirst) {
    run = point.classesAttended > 0 ? run + 1 : 0;
    best = Math.max(best, run);
  }
  return { current, best };
}

export interface WeeklySummary {
  totalClasses: number;
  totalMinutes: number;
  totalWeeks: number;
  totalHours: number;
  averagePerWeek: number;
  averageMinutesPerWeek: number;
  averageHoursPerWeek: number;
}

const sum = (values: number[]) => values.reduce((total, value) => total + value, 0);
const summaries = (series: (WeeklyTimeseries | MonthlyTimeseries | undefined)[]) =>
  series.filter((s): s is WeeklyTimeseries | MonthlyTimeseries => Boolean(s)).map((s) => s.summary);

/** Last year's series followed by this year's, with one summary over both. */
export function joinWeekly(lastYear: WeeklyTimeseries | undefined, thisYear: WeeklyTimeseries | undefined) {
  const parts = summaries([lastYear, thisYear]);
  const totalClasses = sum(parts.map((s) => s.totalClasses ?? 0));
  const totalMinutes = sum(parts.map((s) => s.totalMinutes ?? 0));
  const totalWeeks = sum(parts.map((s) => s.totalWeeks ?? 0));
  const summary: WeeklySummary = {
    totalClasses,
    totalMinutes,
    totalWeeks,
    totalHours: roundOne(totalMinutes / 60),
    averagePerWeek: ratio(totalClasses, totalWeeks),
    averageMinutesPerWeek: ratio(totalMinutes, totalWeeks),
    averageHoursPerWeek: ratio(totalMinutes / 60, totalWeeks),
  };
  return { dataPoints: [...(lastYear?.dataPoints ?? []), ...(thisYear?.dataPoints ?? [])], summary };
}

export interface MonthlySummary {
  totalClasses: number;
  totalMinutes: number;
  totalHours: number;
  averagePerMonth: number;
  averageMinutesPerMonth: number;
  averageHoursPerMonth: number;
  /** This year's per-week figures, else last year's. */
  weekly: Pick<TimeseriesSummary, 'averagePerWeek' | 'averageMinutesPerWeek' | 'averageHoursPerWeek'> | null;
}

export function joinMonthly(lastYear: MonthlyTimeseries | undefined, thisYear: MonthlyTimeseries | undefined) {
  const dataPoints = [...(lastYear?.dataPoints ?? []), ...(thisYear?.dataPoints ?? [])];
  const parts = summaries([lastYear, thisYear]);
  const totalClasses = sum(parts.map((s) => s.totalClasses ?? 0));
  const totalMinutes = sum(parts.map((s) => s.totalMinutes ?? 0));
  const weeklySource = thisYear?.summary ?? lastYear?.summary ?? null;
  const summary: MonthlySummary = {
    totalClasses,
    totalMinutes,
    totalHours: roundOne(totalMinutes / 60),
    averagePerMonth: ratio(totalClasses, dataPoints.length),
    averageMinutesPerMonth: ratio(totalMinutes, dataPoints.length),
    averageHoursPerMonth: ratio(totalMinutes / 60, dataPoints.length),
    weekly: weeklySource
      ? {
          averagePerWeek: weeklySource.averagePerWeek,
          averageMinutesPerWeek: weeklySource.averageMinutesPerWeek,
          averageHoursPerWeek: weeklySource.averageHoursPerWeek,
        }
      : null,
  };
  return { dataPoints, summary };
}

/** One decimal, none when the figure is whole: 2 → "2", 2.25 → "2.3" (in the reader's language). */
export function formatFigure(value: number | null | undefined, language: string): string {
  return new Intl.NumberFormat(language, { maximumFractionDigits: 1 }).format(roundOne(value ?? 0));
}

export interface Breakdown {
  present: number;
  late: number;
  absent: number;
  excused: number;
}

/** The four parts of a period: classes attended count the late ones too, so present is the rest. */
export function breakdownOf(stats: Pick<AttendanceStatistics, 'classesAttended' | 'classesLate' | 'classesAbsent' | 'classesExcused'>): Breakdown {
  const late = stats.classesLate ?? 0;
  return {
    present: Math.max(0, (stats.classesAttended ?? 0) - late),
    late,
    absent: stats.classesAbsent ?? 0,
    excused: stats.classesExcused ?? 0,
  };
}
