// The attendance tally, badges and marking map of a class: plain functions of
// its `student_classes`, shared by the class screen and the marking screen.
import { AttendanceStatus, type StudentClassEntry, type StudentClassStatus } from './types';

export interface AttendanceStats {
  attended: number;
  late: number;
  absent: number;
  excused: number;
  /** Always 0 here: the students card computes it against the number of students. */
  notMarked: number;
  hasAttendance: boolean;
}

export function calculateAttendanceStats(studentClasses: readonly StudentClassEntry[] | null | undefined): AttendanceStats {
  const list = studentClasses ?? [];
  const count = (status: AttendanceStatus) => list.filter((entry) => entry.status === status).length;
  return {
    attended: count(AttendanceStatus.Attended),
    late: count(AttendanceStatus.Late),
    absent: count(AttendanceStatus.Absent),
    excused: count(AttendanceStatus.Excused),
    notMarked: 0,
    hasAttendance: list.length > 0,
  };
}

export type BadgeTone = 'success' | 'warning' | 'error' | 'info' | 'muted';

export interface AttendanceBadgeConfig {
  tone: BadgeTone;
  /** A key of the `attendance` namespace. */
  labelKey: string;
}

const BADGES: Record<AttendanceStatus, AttendanceBadgeConfig> = {
  attended: { tone: 'success', labelKey: 'marking.badge.attended' },
  late: { tone: 'warning', labelKey: 'marking.badge.late' },
  absent: { tone: 'error', labelKey: 'marking.badge.absent' },
  excused: { tone: 'info', labelKey: 'marking.badge.excused' },
};
const NOT_MARKED_BADGE: AttendanceBadgeConfig = { tone: 'muted', labelKey: 'marking.badge.notMarked' };

export function getAttendanceBadgeConfig(status: string | null | undefined): AttendanceBadgeConfig {
  return (status && BADGES[status as AttendanceStatus]) || NOT_MARKED_BADGE;
}

export const NOT_MARKED = 'not-marked';

export function getStudentAttendanceStatus(
  studentId: number,
  studentClasses: readonly StudentClassEntry[] | null | undefined,
): StudentClassStatus | typeof NOT_MARKED {
  return studentClasses?.find((entry) => entry.student.id === studentId)?.status ?? NOT_MARKED;
}

export type CountId = 'present' | 'absent' | 'late' | 'excused' | 'notMarked';

/**
 * The counts of the class screen's students card, in their order: present and
 * absent always, late and excused when some, not marked when some students
 * hold no attendance status.
 */
export function studentsCardCounts(stats: AttendanceStats, studentCount: number): { id: CountId; count: number }[] {
  const counts: { id: CountId; count: number }[] = [
    { id: 'present', count: stats.attended },
    { id: 'absent', count: stats.absent },
  ];
  if (stats.late > 0) counts.push({ id: 'late', count: stats.late });
  if (stats.excused > 0) counts.push({ id: 'excused', count: stats.excused });
  const notMarked = studentCount - stats.attended - stats.late - stats.absent - stats.excused;
  if (notMarked > 0) counts.push({ id: 'notMarked', count: notMarked });
  return counts;
}

// --- the marking screen -------------------------------------------------------

export type MarkingMap = Readonly<Record<number, StudentClassStatus>>;

/** Every entry of the class, whatever it holds, so saving sends the unmarked ones back unchanged. */
export function initialMarkingMap(studentClasses: readonly StudentClassEntry[] | null | undefined): MarkingMap {
  return Object.fromEntries((studentClasses ?? []).map((entry) => [entry.student.id, entry.status]));
}

export function allPresent(studentIds: readonly number[]): MarkingMap {
  return Object.fromEntries(studentIds.map((id) => [id, AttendanceStatus.Attended]));
}

export interface MarkingCounts {
  attended: number;
  late: number;
  absent: number;
  excused: number;
  total: number;
}

/** The marking screen's header: the statuses of the class's students, and how many there are. */
export function markingCounts(map: MarkingMap, studentIds: readonly number[]): MarkingCounts {
  const counts: MarkingCounts = { attended: 0, late: 0, absent: 0, excused: 0, total: studentIds.length };
  for (const id of studentIds) {
    const status = map[id];
    if (status === 'attended' || status === 'late' || status === 'absent' || status === 'excused') counts[status] += 1;
  }
  return counts;
}

export function bulkAttendanceOf(map: MarkingMap): { studentId: number; status: StudentClassStatus }[] {
  return Object.entries(map).map(([studentId, status]) => ({ studentId: Number(studentId), status }));
}

interface Named {
  firstName?: string | null;
  lastName?: string | null;
  first_name?: string | null;
  last_name?: string | null;
}

const sortName = (person: Named) =>
  [person.firstName ?? person.first_name ?? '', person.lastName ?? person.last_name ?? ''].join(' ').toLowerCase();

/** By first and last name joined by a blank, lower-cased. */
export function sortStudentsByName<T extends Named>(students: readonly T[]): T[] {
  return [...students].sort((a, b) => sortName(a).localeCompare(sortName(b), 'fr'));
}
