import { describe, expect, it } from 'vitest';
import type { User } from '@/features/users/types';
import {
  editProfileHref,
  frenchLongDate,
  headerFade,
  getUserRoleStatusForAcademy,
  isExcludable,
  isManagedUser,
  narrowSections,
  roleLabel,
  showsAcademyName,
  shownName,
  statusLabel,
  type Viewer,
} from './memberProfileRules';

const member = (changes: Partial<User> = {}): User => ({
  id: 7,
  email: '',
  firstName: 'Lucas',
  lastName: 'martin',
  user_roles: [
    { academy_id: 1, role: 'Student', status: 'owner_managed' },
    { academy_id: 2, role: 'student', status: 'validated' },
  ],
  ...changes,
});

const owner: Viewer = { academyId: 1, isOwner: true, isManager: true, ownerContext: false };
const student: Viewer = { academyId: 1, isOwner: false, isManager: false, ownerContext: false };

describe('member profile rules', () => {
  it.each([
    { name: 'managed in the academy asked', academyId: 1, managed: true, status: 'owner_managed' },
    { name: 'a plain member elsewhere', academyId: 2, managed: false, status: 'validated' },
    { name: 'no membership there', academyId: 3, managed: false, status: undefined },
    { name: 'no academy: managed anywhere counts', academyId: null, managed: true, status: undefined },
  ])('membership: $name', ({ academyId, managed, status }) => {
    expect(isManagedUser(member(), academyId)).toBe(managed);
    expect(getUserRoleStatusForAcademy(member(), academyId)).toBe(status);
  });

  it.each([
    { name: 'a student', user: member(), excludable: true },
    { name: 'an owner, whatever the case of the role', user: member({ user_roles: [{ academy_id: 1, role: 'owner', status: 'validated' }] }), excludable: false },
    { name: 'a platform administrator', user: member({ is_admin: true }), excludable: false },
  ])('exclusion of $name', ({ user, excludable }) => {
    expect(isExcludable(user, 1)).toBe(excludable);
  });

  it.each([
    { name: 'staff see the whole name', user: member(), viewer: owner, shown: 'Lucas martin' },
    { name: 'others see the short form', user: member(), viewer: student, shown: 'Lucas M.' },
    { name: 'staff fall back to the short form rule', user: member({ firstName: ' ', lastName: '' }), viewer: owner, shown: '' },
    { name: 'one name alone', user: member({ lastName: null as unknown as string }), viewer: student, shown: 'Lucas' },
  ])('shown name: $name', ({ user, viewer, shown }) => {
    expect(shownName(user, viewer)).toBe(shown);
  });

  it('labels roles and statuses, keeping unknown values as they came', () => {
    expect(roleLabel('OWNER')).toEqual({ key: 'userProfile.roles.owner', tone: 'secondary' });
    expect(roleLabel('coach')).toEqual({ raw: 'coach', tone: 'secondary' });
    expect(statusLabel('validated')?.tone).toBe('success');
    expect(statusLabel('blocked')?.tone).toBe('error');
    expect(statusLabel('archived')).toEqual({ raw: 'archived', tone: 'secondary' });
    expect(roleLabel(null)).toBeNull();
  });

  it('writes dates in French on their calendar day', () => {
    expect(frenchLongDate('1990-03-03T00:00:00Z')).toBe('3 mars 1990');
    expect(frenchLongDate('not a date')).toBe('');
  });

  it('shows an owner the managed account card and his contact, a student neither', () => {
    const user = member({ phoneNumber: '0612345678', condition: 'tired', academy: { id: 1, name: 'Alpha' } });
    expect(narrowSections(user, owner)).toEqual([
      'contactButtons',
      'managedAccount',
      'condition',
      'graduations',
      'fighterProfile',
      'academy',
      'attendance',
      'contact',
      'academyRole',
    ]);
    expect(narrowSections(user, student)).toEqual(['condition', 'graduations', 'academy', 'attendance']);
    expect(narrowSections(user, { ...student, academyId: null })).not.toContain('attendance');
  });

  it('links the licences only when the viewer may see them, and lists sport profiles only when there are some', () => {
    const user = member({});
    expect(narrowSections(user, student, { canViewLicenses: false, hasSportProfiles: false })).not.toContain('licenses');
    expect(narrowSections(user, student, { canViewLicenses: true, hasSportProfiles: true })).toEqual(
      expect.arrayContaining(['licenses', 'sportProfiles']),
    );
    expect(narrowSections(user, student, { canViewLicenses: true, hasSportProfiles: false })).not.toContain('sportProfiles');
  });

  it('offers exclusion only for an excludable member who is not managed', () => {
    const validated = member({ user_roles: [{ academy_id: 1, role: 'Student', status: 'validated' }] });
    expect(narrowSections(validated, owner)).toContain('excludeAction');
    const coOwner = member({ user_roles: [{ academy_id: 1, role: 'Owner', status: 'validated' }] });
    expect(narrowSections(coOwner, owner)).not.toContain('excludeAction');
  });

  it('hides the academy when opened from the owner member table', () => {
    const user = member({ academy: { id: 1, name: 'Alpha' } });
    expect(narrowSections(user, { ...owner, ownerContext: true })).not.toContain('academy');
    expect(showsAcademyName(user, { ownerContext: true })).toBe(false);
    expect(showsAcademyName(user, { ownerContext: false })).toBe(true);
  });

  it('fills the member form for a managed member', () => {
    const href = editProfileHref(member({ phoneNumber: '+33 6', activeMembership: true, profilePictureUrl: 'https://x/p.jpg?a=1&b=2' }), 1);
    const params = new URLSearchParams(href.split('?')[1]);
    expect(href.startsWith('/user-form?')).toBe(true);
    expect(Object.fromEntries(params)).toMatchObject({
      id: '7',
      firstName: 'Lucas',
      phoneNumber: '+33 6',
      activeMembership: 'true',
      academy_id: '1',
      defaultAcademyId: '1',
      isManaged: 'true',
      hideAcademySelection: 'true',
      profilePictureUrl: 'https://x/p.jpg?a=1&b=2',
    });
  });

  it.each([
    { scrollY: -40, fade: { avatarOpacity: 1, avatarScale: 1, titleOpacity: 1, titleShift: 0 } },
    { scrollY: 100, fade: { avatarOpacity: 0.5, avatarScale: 0.925, titleOpacity: 1, titleShift: 0 } },
    { scrollY: 175, fade: { avatarOpacity: 0.125, avatarScale: 0.86875, titleOpacity: 0.5, titleShift: -7.5 } },
    { scrollY: 600, fade: { avatarOpacity: 0, avatarScale: 0.85, titleOpacity: 0, titleShift: -15 } },
  ])('header band at $scrollY px of scroll', ({ scrollY, fade }) => {
    const got = headerFade(scrollY);
    for (const [name, value] of Object.entries(fade)) expect(got[name as keyof typeof got]).toBeCloseTo(value, 6);
  });
});
