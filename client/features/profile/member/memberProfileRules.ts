// What the member profile shows of a user, and to whom. Plain functions of
// the user record and of the viewer, so the screen's choices are tested
// without rendering it.
import { Role, sameRole, UserRoleStatus } from '@/features/academies/types';
import type { MembershipEntry, User } from '@/features/users/types';
import { formatDisplayName } from '../format';

/** Who looks at the profile, in the active academy. */
export interface Viewer {
  academyId: number | null;
  /** Owner of the active academy. */
  isOwner: boolean;
  /** Owner or professor of the active academy. */
  isManager: boolean;
  /** Opened from the owner's member table: the academy is already known. */
  ownerContext: boolean;
}

type Names = Pick<User, 'firstName' | 'lastName'>;
type Memberships = Pick<User, 'user_roles'>;

/** The user's membership in an academy, none without one there. */
export function membershipIn(user: Memberships, academyId: number | null): MembershipEntry | undefined {
  if (academyId === null) return undefined;
  return user.user_roles?.find((entry) => entry.academy_id === academyId);
}

/** His membership status in that academy, none without a membership there. */
export function getUserRoleStatusForAcademy(user: Memberships, academyId: number | null): string | undefined {
  return membershipIn(user, academyId)?.status;
}

/** Run by the academy's owner, without a login; without an academy, in any academy. */
export function isManagedUser(user: Memberships, academyId: number | null | undefined): boolean {
  if (academyId === null || academyId === undefined)
    return (user.user_roles ?? []).some((entry) => entry.status === UserRoleStatus.OwnerManaged);
  return getUserRoleStatusForAcademy(user, academyId) === UserRoleStatus.OwnerManaged;
}

/** Anyone but a platform administrator or an owner of the academy may be excluded from it. */
export function isExcludable(user: Memberships & Pick<User, 'is_admin'>, academyId: number | null): boolean {
  if (user.is_admin === true) return false;
  return !sameRole(membershipIn(user, academyId)?.role, Role.Owner);
}

/** The whole name for the academy's staff; the short form ("Marie D.") for everyone else. */
export function shownName(user: Names, viewer: Pick<Viewer, 'isOwner' | 'isManager'>): string {
  if (viewer.isOwner || viewer.isManager) {
    const whole = [user.firstName, user.lastName].map((part) => (part ?? '').trim()).filter(Boolean).join(' ');
    if (whole) return whole;
  }
  return formatDisplayName(user.firstName, user.lastName);
}

/** "first last", for the forms that take the whole name. */
export function wholeName(user: Names): string {
  return [user.firstName, user.lastName].map((part) => (part ?? '').trim()).filter(Boolean).join(' ');
}

export type Tone = 'success' | 'warning' | 'error' | 'secondary';

/** A text to show: a message key, or the raw value when there is no key for it. */
export interface Label {
  key?: string;
  raw?: string;
  tone: Tone;
}

const ROLE_KEYS: Record<string, string> = {
  owner: 'userProfile.roles.owner',
  professor: 'userProfile.roles.professor',
  student: 'userProfile.roles.student',
  admin: 'userProfile.roles.admin',
};

const STATUS_LABELS: Record<string, Omit<Label, 'raw'>> = {
  [UserRoleStatus.Validated]: { key: 'userProfile.statuses.validated', tone: 'success' },
  [UserRoleStatus.PendingForApproval]: { key: 'userProfile.statuses.pending', tone: 'secondary' },
  [UserRoleStatus.Blocked]: { key: 'userProfile.statuses.blocked', tone: 'error' },
  [UserRoleStatus.OwnerManaged]: { key: 'userProfile.statuses.managed', tone: 'secondary' },
};

const GENDER_KEYS: Record<string, string> = {
  male: 'userProfile.genders.male',
  female: 'userProfile.genders.female',
};

const labelOf = (keys: Record<string, string>, value: string | null | undefined): Label | null => {
  if (!value) return null;
  const key = keys[value.toLowerCase()];
  return key ? { key, tone: 'secondary' } : { raw: value, tone: 'secondary' };
};

export const roleLabel = (role: string | null | undefined) => labelOf(ROLE_KEYS, role);
export const genderLabel = (gender: string | null | undefined) => labelOf(GENDER_KEYS, gender);

export function statusLabel(status: string | null | undefined): Label | null {
  if (!status) return null;
  return STATUS_LABELS[status] ?? { raw: status, tone: 'secondary' };
}

const FRENCH_LONG: Intl.DateTimeFormatOptions = { day: 'numeric', month: 'long', year: 'numeric', timeZone: 'UTC' };

/**
 * A date of this screen, always in French ("3 mars 2024") whatever the
 * interface language; empty for a missing or unreadable value. Read in UTC
 * so a birthday stored at midnight stays on its day in every time zone.
 */
export function frenchLongDate(value: string | null | undefined): string {
  if (!value) return '';
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? '' : date.toLocaleDateString('fr-FR', FRENCH_LONG);
}

/**
 * The cards of the narrow layout, in their order, for what exists today.
 * Sections that read other records join this list when those records do.
 */
export type NarrowSection =
  | 'contactButtons'
  | 'managedAccount'
  | 'excludeAction'
  | 'condition'
  | 'graduations'
  | 'licenses'
  | 'fighterProfile'
  | 'sportProfiles'
  | 'grades'
  | 'academy'
  | 'attendance'
  | 'contact'
  | 'personal'
  | 'academyRole';

const hasText = (value: unknown) => typeof value === 'string' && value.trim() !== '';

/** What the athlete records allow: the viewer may see his licences; he has filled sport profiles. */
export interface AthleteFacts {
  canViewLicenses: boolean;
  hasSportProfiles: boolean;
}

const NO_ATHLETE_FACTS: AthleteFacts = { canViewLicenses: false, hasSportProfiles: false };

export function narrowSections(user: User, viewer: Viewer, athlete: AthleteFacts = NO_ATHLETE_FACTS): NarrowSection[] {
  const managed = isManagedUser(user, viewer.academyId);
  const entry = membershipIn(user, viewer.academyId);
  const shown: Array<[NarrowSection, boolean]> = [
    ['contactButtons', viewer.isManager && hasText(user.phoneNumber)],
    ['managedAccount', viewer.isOwner && managed],
    ['excludeAction', viewer.isOwner && !managed && isExcludable(user, viewer.academyId)],
    ['condition', hasText(user.condition)],
    ['graduations', true],
    ['licenses', athlete.canViewLicenses],
    ['fighterProfile', viewer.isManager],
    ['sportProfiles', athlete.hasSportProfiles],
    ['grades', hasText(user.beltColor) || hasText(user.weightCategory) || hasText(user.ageCategory)],
    ['academy', !viewer.ownerContext && !!user.academy],
    ['attendance', viewer.academyId !== null],
    ['contact', viewer.isOwner && (hasText(user.email) || hasText(user.phoneNumber))],
    ['personal', viewer.isOwner && (hasText(user.birthday) || hasText(user.country) || hasText(user.gender))],
    ['academyRole', viewer.isOwner && !!entry],
  ];
  return shown.filter(([, visible]) => visible).map(([section]) => section);
}

/** The academy name row of the wide layout's role card: outside the owner context only. */
export function showsAcademyName(user: Pick<User, 'academy'>, viewer: Pick<Viewer, 'ownerContext'>): boolean {
  return !viewer.ownerContext && !!user.academy?.name;
}

/** The address of the member form filled with a managed member's record. */
export function editProfileHref(user: User, academyId: number | null): string {
  const values = new URLSearchParams({ id: String(user.id) });
  const fields = ['firstName', 'lastName', 'phoneNumber', 'birthday', 'country', 'gender', 'beltColor', 'weightCategory'] as const;
  for (const field of fields) {
    const value = user[field];
    if (typeof value === 'string' && value) values.set(field, value);
  }
  values.set('activeMembership', user.activeMembership ? 'true' : 'false');
  values.set('academy_id', String(academyId ?? ''));
  values.set('defaultAcademyId', String(academyId ?? ''));
  values.set('isManaged', 'true');
  values.set('canToggleManaged', 'false');
  values.set('hideAcademySelection', 'true');
  if (user.profilePictureUrl) values.set('profilePictureUrl', user.profilePictureUrl);
  return `/user-form?${values}`;
}

export function transferHref(user: User, academyId: number | null): string {
  const values = new URLSearchParams({
    userId: String(user.id),
    academyId: String(academyId ?? ''),
    userName: formatDisplayName(user.firstName, user.lastName),
  });
  return `/transfer-account-modal?${values}`;
}

/** The click-to-chat address for a phone number, none when no digit is left. */
export function whatsappHref(chatUrl: string, phoneDigits: string): string | null {
  if (!phoneDigits) return null;
  return `${chatUrl}?${new URLSearchParams({ phone: phoneDigits })}`;
}

const clamp01 = (value: number) => Math.min(1, Math.max(0, value));

/**
 * The header band as the page scrolls: the avatar fades out and shrinks to
 * 85 % over the first 200 pixels; the name fades between 100 and 250 pixels
 * while rising 15 pixels.
 */
export function headerFade(scrollY: number) {
  const avatar = clamp01(scrollY / 200);
  const title = clamp01((scrollY - 100) / 150);
  return {
    avatarOpacity: 1 - avatar,
    avatarScale: 1 - 0.15 * avatar,
    titleOpacity: 1 - title,
    titleShift: -15 * title,
  };
}
