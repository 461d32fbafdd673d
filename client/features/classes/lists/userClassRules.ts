import type { UserClassFilters } from '../api';
import type { ClassRecord, EnrollmentStatus } from '../types';

/** The status filter's choices, in the order offered; "all" asks for every status. */
export const USER_CLASS_STATUSES = ['all', 'booked', 'trial', 'attended', 'absent', 'late', 'excused', 'canceled'] as const;
export type UserClassStatusFilter = (typeof USER_CLASS_STATUSES)[number];

export interface UserClassFilterState {
  status: UserClassStatusFilter;
  /** Local calendar days, "YYYY-MM-DD". */
  from: string | null;
  to: string | null;
  sportId: number | null;
}

export const NO_USER_CLASS_FILTERS: UserClassFilterState = { status: 'all', from: null, to: null, sportId: null };

export function hasUserClassFilters(f: UserClassFilterState): boolean {
  return f.status !== 'all' || f.from !== null || f.to !== null || f.sportId !== null;
}

/** The request's parameters: only what is chosen, so equal filters share one cached list. */
export function userClassParams(f: UserClassFilterState): UserClassFilters {
  const params: UserClassFilters = {};
  if (f.status !== 'all') params.status = f.status;
  if (f.from) params.start_date = f.from;
  if (f.to) params.end_date = f.to;
  if (f.sportId !== null) params.sport_id = f.sportId;
  return params;
}

/** The member's standing in the class; a class that has none yet is a booking. */
export const memberClassStatus = (k: Pick<ClassRecord, 'enrollment_status'>): EnrollmentStatus => k.enrollment_status ?? 'booked';

/** Whose classes these are: the first name, else the e-mail. */
export function memberLabel(user: { firstName?: string | null; email?: string | null } | undefined): string {
  return user?.firstName?.trim() || user?.email?.trim() || '';
}
