import type { Address } from '@/features/academies/addressTypes';
import type { ClassPerson, Difficulty } from '@/features/classes/types';

export type Frequency = 'daily' | 'weekly' | 'monthly' | 'yearly';
export const FREQUENCIES: readonly Frequency[] = ['daily', 'weekly', 'monthly', 'yearly'];
export type DayOfWeek = 'MO' | 'TU' | 'WE' | 'TH' | 'FR' | 'SA' | 'SU';
export const DAYS_OF_WEEK: readonly DayOfWeek[] = ['MO', 'TU', 'WE', 'TH', 'FR', 'SA', 'SU'];

/** An academy's recurring class: the dated sessions it produces are its occurrences. */
export interface RecurrenceRule {
  id: number;
  academy_id?: number;
  title?: string | null;
  description?: string | null;
  /** Compared case-insensitively. */
  frequency: Frequency | string;
  interval: number;
  /** The first session; its wall-clock time is every session's start. */
  start_date: string;
  /** Weekly rules only; older payloads send the list as JSON text. */
  by_day?: DayOfWeek[] | string | null;
  duration_min?: number | null;
  /** The last day, included ("YYYY-MM-DD" or an ISO date-time). */
  until?: string | null;
  count?: number | null;
  max_capacity?: number | null;
  professor_id?: number | null;
  professor?: { id: number; firstName?: string | null; lastName?: string | null; name?: string | null } | null;
  assistants?: (ClassPerson & { userId?: number })[];
  assistant_ids?: number[];
  address_id?: number | null;
  address?: Address | null;
  required_materials?: string[];
  difficulty?: Difficulty | null;
  need_subscription?: boolean;
  sport_id?: number | null;
  sport?: { id: number; name?: string | null; slug?: string | null } | null;
  created_at?: string;
  updated_at?: string;
}

/** What the rule editor sends on create and update. */
export interface RuleBody {
  title: string;
  description?: string;
  frequency: Frequency;
  interval: number;
  start_date: string;
  by_day?: DayOfWeek[];
  duration_min: number;
  max_capacity?: number | null;
  until: string | null;
  count: number | null;
  professor_id?: number | null;
  assistant_ids?: number[];
  address_id?: number | null;
  required_materials?: string[];
  difficulty?: Difficulty | null;
  need_subscription?: boolean;
  sport_id?: number | null;
}

/** A session of a rule computed on the client, not stored yet. */
export interface Occurrence {
  occurrenceKey: string;
  recurrence_rule_id: number;
  title: string;
  description?: string | null;
  start_date: string;
  end_date: string;
  duration_min: number;
  academy_id?: number;
  isJoined: false;
  recurrence_rule: RecurrenceRule;
}

/** A member enrolled automatically in every session of a rule. */
export interface AutoEnrolledMember {
  id: number;
  firstName?: string | null;
  lastName?: string | null;
  profilePictureUrl?: string | null;
  beltColor?: string | null;
  role?: string | null;
  user_roles?: { academy_id: number; role: string; status: string }[];
}
