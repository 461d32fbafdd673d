import type { EnrollmentStatus } from '@/features/classes/types';

/** What staff record for a student of a class. */
export const AttendanceStatus = {
  Attended: 'attended',
  Late: 'late',
  Absent: 'absent',
  Excused: 'excused',
} as const;
export type AttendanceStatus = (typeof AttendanceStatus)[keyof typeof AttendanceStatus];

/** In the order the marking row offers them. */
export const ATTENDANCE_STATUSES: readonly AttendanceStatus[] = [
  AttendanceStatus.Attended,
  AttendanceStatus.Late,
  AttendanceStatus.Absent,
  AttendanceStatus.Excused,
];

/** A student's status in a class: an attendance status once marked, the enrolment status before. */
export type StudentClassStatus = EnrollmentStatus | AttendanceStatus;

/** One line of a class's `student_classes`. */
export interface StudentClassEntry {
  student: { id: number };
  status: StudentClassStatus;
}

/** A student's attendance in a class, as the attendance endpoints send it. */
export interface AttendanceEntry {
  id: number;
  class_id: number;
  student_id: number;
  /** `attendance_status` when set, else `enrollment_status`. */
  status: StudentClassStatus;
  enrollment_status: EnrollmentStatus | null;
  attendance_status: AttendanceStatus | null;
  marked_via: string | null;
  marked_at: string | null;
  marked_by: number | null;
  student: {
    id: number;
    firstName?: string | null;
    lastName?: string | null;
    profilePictureUrl?: string | null;
    beltColor?: string | null;
  };
}

export interface BulkMarkRequest {
  attendance: { studentId: number; status: StudentClassStatus }[];
}

/** Entries still holding an enrolment status, and students no longer enrolled, are ignored. */
export interface BulkMarkResult {
  updated: number;
  ignored: number;
}
