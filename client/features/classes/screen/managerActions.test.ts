import type { EnrollmentState } from '../enrollmentState';
import type { ClassRecord } from '../types';
import { getManagerActions } from './managerActions';
import type { ClassPermissions } from './permissions';

const manager: ClassPermissions = {
  canEditClass: true,
  canAssignAssistants: true,
  canEditTags: true,
  canEditNotes: true,
  canEditAnyNote: true,
  canMarkAttendance: true,
};
const teacher: ClassPermissions = { ...manager, canEditClass: false, canAssignAssistants: false, canEditTags: false, canEditAnyNote: false };
const student: ClassPermissions = { ...teacher, canEditNotes: false, canMarkAttendance: false };

const k = (extra: Partial<ClassRecord> = {}): ClassRecord => ({
  id: 10,
  academy_id: 1,
  professor_id: 5,
  assistants: [{ id: 6 }, { id: 8 }],
  students: [{ id: 21 }, { id: 22 }],
  ...extra,
});

describe('getManagerActions', () => {
  it.each<[string, ClassRecord, number, ClassPermissions, EnrollmentState, string[]]>([
    ['a manager on a coming class sees everything, cancel last', k(), 2, manager, 'can_enroll', ['edit', 'addMaterial', 'enroll', 'assistants', 'attendance', 'cancel']],
    ['a canceled class offers reactivation instead', k({ status: 'canceled' }), 2, { ...manager, canMarkAttendance: false }, 'canceled', ['edit', 'addMaterial', 'enroll', 'assistants', 'reactivate']],
    ['an ended class can neither be canceled nor reactivated', k(), 2, manager, 'past', ['edit', 'addMaterial', 'enroll', 'assistants', 'attendance']],
    ['no attendance to mark without students', k({ students: [] }), 2, manager, 'can_enroll', ['edit', 'addMaterial', 'enroll', 'assistants', 'cancel']],
    ['its professor marks attendance only', k(), 5, teacher, 'enrolled_as_professor', ['attendance']],
    [
      'its professor, also enrolled as a student, may leave as one',
      k({ is_enrolled: true, enrollment_status: 'booked' }),
      5,
      teacher,
      'enrolled_as_professor',
      ['attendance', 'leaveAsStudent'],
    ],
    ['an assistant whose enrolment was canceled has nothing to leave', k({ is_enrolled: true, enrollment_status: 'canceled' }), 6, teacher, 'enrolled_as_assistant', ['attendance']],
    ['a student has no actions', k({ is_enrolled: true, enrollment_status: 'booked' }), 21, student, 'enrolled_as_student', []],
  ])('%s', (_name, klass, userId, permissions, state, expected) => {
    expect(getManagerActions(klass, 1, userId, permissions, state).map((a) => a.id)).toEqual(expected);
  });

  it('hands the screens they open the ids they start from', () => {
    const byId = Object.fromEntries(getManagerActions(k(), 1, 2, manager, 'can_enroll').map((a) => [a.id, a.href]));
    expect(byId.edit).toBe('/edit-class?id=10');
    expect(byId.enroll).toBe('/class-enroll-select?classId=10&academyId=1&enrolledIds=21%2C22');
    expect(byId.assistants).toBe('/add-assistant?classId=10&academyId=1&existingAssistantIds=6%2C8&professorId=5');
    expect(byId.attendance).toBe('/attendance-modal?classId=10&academyId=1');
  });
});
