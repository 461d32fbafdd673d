import type { User } from '@/features/users/types';
import { newestMembershipAcademyId } from './queries';

const user = (roles: { academy_id: number; createdAt?: string; updatedAt?: string }[]) =>
  ({ id: 1, user_roles: roles.map((role) => ({ role: 'student', status: 'validated', ...role })) }) as unknown as User;

describe('the academy a join activates', () => {
  it.each([
    {
      name: 'the newest entry, not the first',
      roles: [
        { academy_id: 4, createdAt: '2026-03-01T10:00:00Z' },
        { academy_id: 9, createdAt: '2026-12-15T09:00:00Z' },
        { academy_id: 2, createdAt: '2026-06-01T10:00:00Z' },
      ],
      expected: 9,
    },
    {
      name: 'the update time when the creation time is missing',
      roles: [
        { academy_id: 4, createdAt: '2026-03-01T10:00:00Z' },
        { academy_id: 7, updatedAt: '2026-04-01T10:00:00Z' },
      ],
      expected: 7,
    },
    { name: 'none without memberships', roles: [], expected: null },
  ])('$name', ({ roles, expected }) => {
    expect(newestMembershipAcademyId(user(roles))).toBe(expected);
  });
});
