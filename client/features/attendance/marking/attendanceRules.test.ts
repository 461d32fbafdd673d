import {
  bulkAttendanceOf,
  calculateAttendanceStats,
  getAttendanceBadgeConfig,
  getStudentAttendanceStatus,
  initialMarkingMap,
  markingCounts,
  sortStudentsByName,
  studentsCardCounts,
} from './attendanceRules';
import type { StudentClassEntry, StudentClassStatus } from './types';

const entry = (id: number, status: StudentClassStatus): StudentClassEntry => ({ student: { id }, status });
const CLASS: StudentClassEntry[] = [
  entry(1, 'attended'),
  entry(2, 'attended'),
  entry(3, 'late'),
  entry(4, 'absent'),
  entry(5, 'booked'),
  entry(6, 'trial'),
];

describe('calculateAttendanceStats', () => {
  it.each<[string, StudentClassEntry[] | undefined, object]>([
    ['no list', undefined, { attended: 0, late: 0, absent: 0, excused: 0, notMarked: 0, hasAttendance: false }],
    ['enrolment statuses count for nothing', [entry(1, 'booked')], { attended: 0, late: 0, absent: 0, excused: 0, hasAttendance: true }],
    ['each status apart, late not counted as present', CLASS, { attended: 2, late: 1, absent: 1, excused: 0, notMarked: 0, hasAttendance: true }],
  ])('%s', (_name, list, expected) => {
    expect(calculateAttendanceStats(list)).toMatchObject(expected);
  });
});

describe('studentsCardCounts', () => {
  it.each<[string, StudentClassEntry[], number, [string, number][]]>([
    ['present and absent always, even at zero', [], 3, [['present', 0], ['absent', 0], ['notMarked', 3]]],
    ['late when some, not marked for the rest', CLASS, 6, [['present', 2], ['absent', 1], ['late', 1], ['notMarked', 2]]],
    [
      'excused when some; nothing left unmarked',
      [entry(1, 'attended'), entry(2, 'excused')],
      2,
      [['present', 1], ['absent', 0], ['excused', 1]],
    ],
  ])('%s', (_name, list, students, expected) => {
    expect(studentsCardCounts(calculateAttendanceStats(list), students).map((c) => [c.id, c.count])).toEqual(expected);
  });
});

describe('badges and statuses', () => {
  it.each<[string | null, string, string]>([
    ['attended', 'success', 'marking.badge.attended'],
    ['late', 'warning', 'marking.badge.late'],
    ['absent', 'error', 'marking.badge.absent'],
    ['excused', 'info', 'marking.badge.excused'],
    ['booked', 'muted', 'marking.badge.notMarked'],
    ['not-marked', 'muted', 'marking.badge.notMarked'],
    [null, 'muted', 'marking.badge.notMarked'],
  ])('%s → %s', (status, tone, labelKey) => {
    expect(getAttendanceBadgeConfig(status)).toEqual({ tone, labelKey });
  });

  it('reads a student’s status, or not-marked without an entry', () => {
    expect(getStudentAttendanceStatus(3, CLASS)).toBe('late');
    expect(getStudentAttendanceStatus(5, CLASS)).toBe('booked');
    expect(getStudentAttendanceStatus(99, CLASS)).toBe('not-marked');
    expect(getStudentAttendanceStatus(1, undefined)).toBe('not-marked');
  });
});

describe('the marking map', () => {
  it('starts from every entry and sends them all back, enrolment statuses included', () => {
    const map = { ...initialMarkingMap(CLASS), 5: 'excused' as const };
    expect(bulkAttendanceOf(map)).toEqual(
      expect.arrayContaining([
        { studentId: 5, status: 'excused' },
        { studentId: 6, status: 'trial' },
        { studentId: 1, status: 'attended' },
      ]),
    );
    expect(bulkAttendanceOf(map)).toHaveLength(CLASS.length);
  });

  it('counts the class’s students only, against all of them', () => {
    const map = { ...initialMarkingMap(CLASS), 42: 'attended' as const };
    expect(markingCounts(map, [1, 2, 3, 4, 5, 6, 7])).toEqual({ attended: 2, late: 1, absent: 1, excused: 0, total: 7 });
  });

  it('sorts by first then last name, ignoring case', () => {
    const sorted = sortStudentsByName([
      { firstName: 'lucas', lastName: 'Martin' },
      { firstName: 'Lucas', lastName: 'Bernard' },
      { first_name: 'Amélie', last_name: 'Roux' },
      { firstName: 'Émile', lastName: 'Petit' },
    ]);
    expect(sorted.map((s) => s.lastName ?? s.last_name)).toEqual(['Roux', 'Petit', 'Bernard', 'Martin']);
  });
});
