export type AttendancePeriod = 'week' | 'month' | 'year' | 'total';

/** A member's attendance over a period, as the statistics endpoints send it. */
export interface AttendanceStatistics {
  period: AttendancePeriod;
  classesAttended: number;
  classesLate: number;
  classesAbsent: number;
  classesExcused: number;
  totalHours: number;
  totalMinutes: number;
  averagePerWeek: number;
  averagePerMonth?: number;
  averagePerYear?: number;
  weeksActive?: number;
}

/** A calendar year, a month of a year (weekly series only), or a range of days ("YYYY-MM-DD"). */
export interface TimeseriesParams {
  period: 'year' | 'month' | 'custom';
  year?: number;
  month?: number;
  startDate?: string;
  endDate?: string;
}

export interface WeeklyPoint {
  year: number;
  weekNumber: number;
  classesAttended: number;
  minutes?: number;
}

export interface MonthlyPoint {
  year: number;
  month: number;
  classesAttended: number;
  minutes?: number;
}

export interface TimeseriesSummary {
  totalClasses: number;
  totalMinutes: number;
  totalWeeks: number;
  averagePerWeek: number;
  averageMinutesPerWeek: number;
  averageHoursPerWeek: number;
}

export interface Timeseries<Point> {
  dataPoints: Point[];
  summary: TimeseriesSummary;
}

export type WeeklyTimeseries = Timeseries<WeeklyPoint>;
export type MonthlyTimeseries = Timeseries<MonthlyPoint>;

export interface TagAttendance {
  tagId: number;
  tagName: string;
  color?: string | null;
  count: number;
}

export interface TopStudentsParams {
  period?: AttendancePeriod;
  limit?: number;
  birth_year_from?: number;
  birth_year_to?: number;
  is_managed?: boolean;
  gender?: string;
  belt_color?: string;
}

export interface TopStudent {
  userId: number;
  firstName?: string | null;
  lastName?: string | null;
  profilePictureUrl?: string | null;
  beltColor?: string | null;
  classesAttended: number;
}

export interface BulkCountsRequest {
  academy_id: number;
  user_ids: number[];
  period?: AttendancePeriod;
}

/** Classes attended per member id (as text), for the ids that belong to the academy. */
export interface BulkCounts {
  counts: Record<string, number>;
}
