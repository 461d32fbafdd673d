// Who the signed-in user is in the active academy. Plain functions over the
// profile state so the rules are tested without a store; the hooks in
// `useRoles.ts` read them from the profile store.
import { Role, sameRole, UserRoleStatus, type Academy } from '@/features/academies/types';
import type { MembershipEntry, User } from '@/features/users/types';
import type { ProfileData } from './profileRules';

type Profile = Pick<ProfileData, 'user' | 'activeAcademyId'>;

function activeEntry({ user, activeAcademyId }: Profile): MembershipEntry | undefined {
  if (!user || activeAcademyId === null) return undefined;
  return user.user_roles?.find((entry) => entry.academy_id === activeAcademyId);
}

/** The user's own academy record when it is the active academy. */
function ownActiveAcademy({ user, activeAcademyId }: Profile): (Partial<Academy> & { id: number }) | undefined {
  const academy = user?.academy;
  if (!academy || activeAcademyId === null || academy.id !== activeAcademyId) return undefined;
  return academy as unknown as Partial<Academy> & { id: number };
}

const isDraft = (academy: { draft?: boolean; is_draft?: unknown } | undefined) =>
  academy?.draft === true || academy?.is_draft === true;

const hasRole = (profile: Profile, ...roles: Role[]) => {
  const entry = activeEntry(profile);
  return !!entry && roles.some((role) => sameRole(entry.role, role));
};

export function isAdmin({ user }: Pick<Profile, 'user'>): boolean {
  return user?.is_admin === true;
}

export function isProfessor(profile: Profile): boolean {
  return hasRole(profile, Role.Professor);
}

export function isAcademyOwner(profile: Profile): boolean {
  const own = ownActiveAcademy(profile);
  if (hasRole(profile, Role.Owner)) return !isDraft(own);
  return !!own && !isDraft(own) && own.owner_id === profile.user?.id;
}

/** Administrators, and owners or professors of the active academy. */
export function isManager(profile: Profile): boolean {
  return isAdmin(profile) || hasRole(profile, Role.Owner, Role.Professor);
}

/** Owners and professors of an active academy that is no longer a draft. */
export function isAcademyManager(profile: Profile): boolean {
  const own = ownActiveAcademy(profile);
  if (isDraft(own)) return false;
  if (hasRole(profile, Role.Owner, Role.Professor)) return true;
  return !!own && own.owner_id === profile.user?.id;
}

export function academyStatus(profile: Profile): UserRoleStatus | string | null {
  const { user, activeAcademyId } = profile;
  if (!user || activeAcademyId === null) return null;
  if (ownActiveAcademy(profile)?.owner_id === user.id) return UserRoleStatus.Validated;
  return activeEntry(profile)?.status ?? UserRoleStatus.PendingForApproval;
}

/** A member who may not use the academy yet (or any more); never its owner. */
export function isPendingOrBlocked(profile: Profile): boolean {
  const { user } = profile;
  if (!user || profile.activeAcademyId === null) return false;
  if (ownActiveAcademy(profile)?.owner_id === user.id) return false;
  const status = activeEntry(profile)?.status;
  return status === UserRoleStatus.PendingForApproval || status === UserRoleStatus.Blocked;
}

/** The role the user holds in an academy, none without a membership there. */
export function roleIn(user: User | null, academyId: number): Role | null {
  const entry = user?.user_roles?.find((candidate) => candidate.academy_id === academyId);
  const found = entry ? Object.values(Role).find((role) => sameRole(entry.role, role)) : undefined;
  return found ?? null;
}
