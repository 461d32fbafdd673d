import type { User } from '@/features/users/types';
import { academyStatus, isAcademyManager, isAcademyOwner, isAdmin, isManager, isPendingOrBlocked, isProfessor } from './roles';

const entry = (academy_id: number, role: string, status = 'validated') => ({ academy_id, role, status });

const user = (fields: Partial<User>): User =>
  ({ id: 7, email: 'ana@example.com', firstName: 'Ana', lastName: 'Lima', user_roles: [], ...fields }) as User;

const ACTIVE = 10;

// Each row: the user, what the predicates answer for academy 10 (the active one).
const CASES: {
  name: string;
  user: User | null;
  active?: number | null;
  expect: { admin: boolean; professor: boolean; owner: boolean; manager: boolean; academyManager: boolean; status: string | null; pendingOrBlocked: boolean };
}[] = [
  {
    name: 'no user',
    user: null,
    expect: { admin: false, professor: false, owner: false, manager: false, academyManager: false, status: null, pendingOrBlocked: false },
  },
  {
    name: 'student, validated',
    user: user({ user_roles: [entry(ACTIVE, 'student')] }),
    expect: { admin: false, professor: false, owner: false, manager: false, academyManager: false, status: 'validated', pendingOrBlocked: false },
  },
  {
    name: 'student waiting for approval',
    user: user({ user_roles: [entry(ACTIVE, 'Student', 'pending_for_approval')] }),
    expect: { admin: false, professor: false, owner: false, manager: false, academyManager: false, status: 'pending_for_approval', pendingOrBlocked: true },
  },
  {
    name: 'blocked student',
    user: user({ user_roles: [entry(ACTIVE, 'student', 'blocked')] }),
    expect: { admin: false, professor: false, owner: false, manager: false, academyManager: false, status: 'blocked', pendingOrBlocked: true },
  },
  {
    name: 'professor (role text in lower case)',
    user: user({ user_roles: [entry(ACTIVE, 'professor')] }),
    expect: { admin: false, professor: true, owner: false, manager: true, academyManager: true, status: 'validated', pendingOrBlocked: false },
  },
  {
    name: 'professor here, owner elsewhere',
    user: user({ user_roles: [entry(3, 'owner'), entry(ACTIVE, 'Professor')] }),
    expect: { admin: false, professor: true, owner: false, manager: true, academyManager: true, status: 'validated', pendingOrBlocked: false },
  },
  {
    name: 'owner of an approved academy',
    user: user({ user_roles: [entry(ACTIVE, 'Owner')], academy: { id: ACTIVE, owner_id: 7, draft: false } }),
    expect: { admin: false, professor: false, owner: true, manager: true, academyManager: true, status: 'validated', pendingOrBlocked: false },
  },
  {
    name: 'owner entry on an academy still in draft',
    user: user({ user_roles: [entry(ACTIVE, 'owner')], academy: { id: ACTIVE, owner_id: 7, draft: true } }),
    expect: { admin: false, professor: false, owner: false, manager: true, academyManager: false, status: 'validated', pendingOrBlocked: false },
  },
  {
    name: 'main owner without a membership entry, pending status ignored',
    user: user({ user_roles: [entry(ACTIVE, 'student', 'pending_for_approval')], academy: { id: ACTIVE, owner_id: 7, draft: false } }),
    expect: { admin: false, professor: false, owner: true, manager: false, academyManager: true, status: 'validated', pendingOrBlocked: false },
  },
  {
    name: 'administrator without academy',
    user: user({ is_admin: true }),
    active: null,
    expect: { admin: true, professor: false, owner: false, manager: true, academyManager: false, status: null, pendingOrBlocked: false },
  },
  {
    name: 'membership of another academy only',
    user: user({ user_roles: [entry(3, 'owner')] }),
    expect: { admin: false, professor: false, owner: false, manager: false, academyManager: false, status: 'pending_for_approval', pendingOrBlocked: false },
  },
];

describe('role predicates of the active academy', () => {
  it.each(CASES)('$name', ({ user: u, active, expect: want }) => {
    const profile = { user: u, activeAcademyId: active === undefined ? ACTIVE : active };
    expect({
      admin: isAdmin(profile),
      professor: isProfessor(profile),
      owner: isAcademyOwner(profile),
      manager: isManager(profile),
      academyManager: isAcademyManager(profile),
      status: academyStatus(profile),
      pendingOrBlocked: isPendingOrBlocked(profile),
    }).toEqual(want);
  });
});
