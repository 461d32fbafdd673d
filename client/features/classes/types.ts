import type { Address } from '@/features/academies/addressTypes';

export type OccurrenceStatus = 'normal' | 'moved' | 'canceled';
export type EnrollmentStatus = 'booked' | 'trial' | 'attended' | 'absent' | 'late' | 'excused' | 'canceled';
export type Difficulty = 'all_levels' | 'beginner' | 'intermediate' | 'advanced';
export const DIFFICULTIES: readonly Difficulty[] = ['all_levels', 'beginner', 'intermediate', 'advanced'];

/** A person on a class: professor, assistant or student. Both spellings are sent. */
export interface ClassPerson {
  id: number;
  firstName?: string | null;
  lastName?: string | null;
  first_name?: string | null;
  last_name?: string | null;
  profilePictureUrl?: string | null;
  beltColor?: string | null;
  belt_color?: string | null;
  /** Only for the teaching team and the owners. */
  email?: string | null;
  condition?: string | null;
  condition_description?: string | null;
}

export interface Assistant extends ClassPerson {
  userId: number;
}

export interface AssistantList {
  assistants: Assistant[];
  total: number;
}

export interface ClassNote {
  id: number;
  notes: string;
  createdById: number;
  updatedById?: number | null;
  createdBy?: { firstName?: string | null; lastName?: string | null } | null;
}

export interface ClassVideo {
  id: number;
  title?: string | null;
  url: string;
}

/** One dated session of an academy, as the class endpoints send it. */
export interface ClassRecord {
  id: number;
  academy_id?: number;
  title?: string | null;
  description?: string | null;
  status?: OccurrenceStatus | null;
  original_date?: string | null;
  actual_date?: string | null;
  start_time?: string | null;
  end_time?: string | null;
  duration_min?: number | null;
  recurrence_rule_id?: number | null;
  professor_id?: number | null;
  professor?: ClassPerson | null;
  professors?: ClassPerson[];
  assistants?: ClassPerson[];
  students?: ClassPerson[];
  student_classes?: { student: { id: number }; status: EnrollmentStatus }[];
  participants_count?: number;
  materials_count?: number;
  materials?: { id: number; youtube_link?: string | null }[];
  material_tags?: { id: number; name?: string }[];
  videos?: ClassVideo[];
  address_id?: number | null;
  address?: Address | null;
  max_capacity?: number | null;
  required_materials?: string[];
  difficulty?: Difficulty | null;
  sport_id?: number | null;
  sport?: { id: number; name?: string } | null;
  need_subscription?: boolean;
  is_enrolled?: boolean;
  enrollment_status?: EnrollmentStatus | null;
  need_rating?: boolean;
  /** Only for the teaching team and the owners. */
  notes?: ClassNote[];
  cancel_reason?: string | null;
}

/** What `PUT /api/classes/{id}` takes; every member optional. */
export interface ClassChanges {
  title?: string;
  description?: string;
  professor_id?: number | null;
  address_id?: number | null;
  materials?: number[];
  required_materials?: string[];
  material_tag_ids?: number[];
  actual_date?: string;
  status?: OccurrenceStatus;
}

export interface ClassPage {
  data: ClassRecord[];
  meta: { total: number; page?: number; per_page?: number };
}

export const personFirstName = (p: ClassPerson | null | undefined) => p?.firstName ?? p?.first_name ?? '';
export const personLastName = (p: ClassPerson | null | undefined) => p?.lastName ?? p?.last_name ?? '';
export const personName = (p: ClassPerson | null | undefined) =>
  [personFirstName(p), personLastName(p)].filter(Boolean).join(' ');
export const personBelt = (p: ClassPerson | null | undefined) => p?.beltColor ?? p?.belt_color ?? null;
