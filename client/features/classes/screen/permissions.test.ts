import type { User } from '@/features/users/types';
import type { ClassRecord } from '../types';
import { classPermissions, type ClassPermissions } from './permissions';

const ACADEMY = 1;
const k = (extra: Partial<ClassRecord> = {}): ClassRecord => ({
  id: 10,
  academy_id: ACADEMY,
  professor_id: 5,
  assistants: [{ id: 6 }],
  ...extra,
});
const member = (id: number, role: string, status = 'validated', extra: Partial<User> = {}) =>
  ({ id, user_roles: [{ academy_id: ACADEMY, role, status }], ...extra }) as User;

const ALL: ClassPermissions = {
  canEditClass: true,
  canAssignAssistants: true,
  canEditTags: true,
  canEditNotes: true,
  canEditAnyNote: true,
  canMarkAttendance: true,
};
const NONE: ClassPermissions = {
  canEditClass: false,
  canAssignAssistants: false,
  canEditTags: false,
  canEditNotes: false,
  canEditAnyNote: false,
  canMarkAttendance: false,
};
const TEACHING: ClassPermissions = { ...NONE, canEditNotes: true, canMarkAttendance: true };

describe('classPermissions', () => {
  it.each<[string, ClassRecord | null, User | null, number | null, ClassPermissions]>([
    ['an owner of the academy', k(), member(2, 'owner'), ACADEMY, ALL],
    ['a professor of the academy, role in any case', k(), member(2, 'Professor'), ACADEMY, ALL],
    ['the owner of his own academy without a membership row', k(), { id: 2, academy: { id: ACADEMY, owner_id: 2 } } as User, ACADEMY, ALL],
    ['an administrator', k(), { id: 2, is_admin: true } as User, ACADEMY, ALL],
    ['the class professor holding a student membership', k(), member(5, 'student'), ACADEMY, TEACHING],
    ['one of its assistants', k(), member(6, 'student'), ACADEMY, TEACHING],
    ['a student', k(), member(7, 'student'), ACADEMY, NONE],
    ['a professor whose membership waits for approval', k(), member(2, 'professor', 'pending_for_approval'), ACADEMY, NONE],
    ['an owner looking at a class of another academy', k({ academy_id: 2 }), member(2, 'owner'), ACADEMY, NONE],
    ['nobody signed in', k(), null, ACADEMY, NONE],
    ['no class loaded', null, member(2, 'owner'), ACADEMY, NONE],
    ['an owner on a canceled class: no attendance', k({ status: 'canceled' }), member(2, 'owner'), ACADEMY, { ...ALL, canMarkAttendance: false }],
    ['its professor on a canceled class: notes only', k({ status: 'canceled' }), member(5, 'student'), ACADEMY, { ...NONE, canEditNotes: true }],
  ])('%s', (_name, klass, user, activeAcademyId, expected) => {
    expect(classPermissions(klass, user, activeAcademyId)).toEqual(expected);
  });
});
