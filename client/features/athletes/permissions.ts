// Who may see and edit a user's federation licences.
import { useProfileStore } from '@/stores/profileStore';
import * as roles from '@/features/profile/roles';
import type { ProfileState } from '@/stores/profileStore';

export interface LicenseAccess {
  canView: boolean;
  canEdit: boolean;
}

/** The user himself, a platform administrator, or a manager of an active academy. */
export function licenseAccess(profile: Pick<ProfileState, 'user' | 'activeAcademyId'>, userId: number | null | undefined): LicenseAccess {
  const { user, activeAcademyId } = profile;
  const allowed =
    !!user &&
    typeof userId === 'number' &&
    (user.id === userId || roles.isAdmin(profile) || (activeAcademyId !== null && roles.isAcademyManager(profile)));
  return { canView: allowed, canEdit: allowed };
}

export function useCanViewUserFederationLicenses(userId: number | null | undefined): LicenseAccess {
  const canView = useProfileStore((state) => licenseAccess(state, userId).canView);
  return { canView, canEdit: canView };
}
