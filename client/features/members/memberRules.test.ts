import { activationErrorKey, mayViewMember, memberActions, roleChangePlan, roleSelectorState } from './memberRules';
import type { Member } from './types';

const ACADEMY = 9;
const member = (role: string, status: string, extra: Partial<Member> = {}): Member =>
  ({ id: 5, firstName: 'Ana', lastName: 'Lima', email: '', user_roles: [{ academy_id: ACADEMY, role, status }], ...extra }) as Member;

describe('memberActions', () => {
  it.each<[string, Member, boolean, Record<string, boolean>]>([
    ['a pending student', member('Student', 'pending_for_approval'), true, { changeRole: true, validate: true, block: true, exclude: true }],
    ['a validated student', member('student', 'validated'), true, { changeRole: true, validate: false, block: true, exclude: true }],
    ['a blocked professor', member('Professor', 'blocked'), true, { changeRole: true, validate: true, block: false, exclude: true }],
    ['a managed member', member('Student', 'owner_managed'), true, { changeRole: false, validate: false, block: false, exclude: true }],
    ['a co-owner seen by an owner', member('owner', 'validated'), true, { changeRole: true, validate: false, block: true, exclude: false }],
    ['a co-owner seen by a non-owner', member('Owner', 'validated'), false, { changeRole: false, validate: false, block: true, exclude: false }],
    ['an administrator', member('Student', 'validated', { is_admin: true }), true, { changeRole: true, validate: false, block: true, exclude: false }],
  ])('%s', (_name, subject, viewerIsOwner, expected) => {
    expect(memberActions(subject, ACADEMY, viewerIsOwner)).toEqual(expected);
  });

  it('offers the viewer no block or exclusion of themself', () => {
    expect(memberActions(member('Professor', 'validated'), ACADEMY, true, 5)).toMatchObject({ block: false, exclude: false });
  });
});

describe('roleSelectorState', () => {
  const MAIN = 1;
  it.each([
    ['the main owner is never changed', { memberId: MAIN, currentRole: 'Owner', viewerId: MAIN }, { locked: true, choices: [], canTransferMain: false }],
    ['a co-owner looking at another co-owner', { memberId: 5, currentRole: 'Owner', viewerId: 7 }, { locked: true, choices: [], canTransferMain: false }],
    ['the main owner looking at a co-owner', { memberId: 5, currentRole: 'Owner', viewerId: MAIN }, { locked: false, choices: ['student', 'professor', 'owner'], canTransferMain: true }],
    ['the main owner looking at a student', { memberId: 5, currentRole: 'Student', viewerId: MAIN }, { locked: false, choices: ['student', 'professor', 'owner'], canTransferMain: false }],
    ['a co-owner looking at a student', { memberId: 5, currentRole: 'Student', viewerId: 7 }, { locked: false, choices: ['student', 'professor'], canTransferMain: false }],
  ])('%s', (_name, input, expected) => {
    expect(roleSelectorState({ ...input, mainOwnerId: MAIN })).toEqual(expected);
  });
});

describe('roleChangePlan', () => {
  it.each([
    ['Student', 'owner', ['assignOwner'], 'addOwner'],
    ['Owner', 'professor', ['removeOwner', 'promote'], 'removeOwner'],
    ['owner', 'student', ['removeOwner'], 'removeOwner'],
    ['Student', 'professor', ['promote'], null],
    ['Professor', 'student', ['demote'], null],
  ] as const)('%s to %s', (current, choice, steps, confirm) => {
    expect(roleChangePlan(current, choice)).toEqual({ steps, confirm });
  });
});

describe('mayViewMember', () => {
  const subject = member('Student', 'validated');
  it.each([
    ['a member of the active academy', 1, ACADEMY, false, true],
    ['someone of another academy', 1, 4, false, false],
    ['an administrator', 1, 4, true, true],
    ['the member themself', 5, null, false, true],
  ] as const)('%s', (_name, viewerId, academyId, isAdmin, expected) => {
    expect(mayViewMember(subject, viewerId, academyId, isAdmin)).toBe(expected);
  });
});

describe('activationErrorKey', () => {
  it.each([
    ['invalid_token', 'transferManagedAccount.errors.invalidToken'],
    ['already_used', 'transferManagedAccount.errors.invalidToken'],
    ['expired', 'transferManagedAccount.errors.expired'],
    ['weak_password', 'transferManagedAccount.errors.weakPassword'],
    ['Server on fire', null],
    [undefined, null],
  ])('%s', (message, expected) => {
    expect(activationErrorKey(message)).toBe(expected);
  });
});
