/** What the navigation needs to know of the user's roles in the active academy. */
export interface NavigationRoles {
  /** Owner or professor of the active academy (not a draft). */
  isAcademyManager: boolean;
  isAcademyOwner: boolean;
  isProfessor: boolean;
  isAdmin: boolean;
}

/** Who a navigation entry is for. */
export type Audience = 'everyone' | 'managers' | 'owners' | 'admins';

export function isForRoles(audience: Audience, roles: NavigationRoles): boolean {
  switch (audience) {
    case 'everyone':
      return true;
    case 'managers':
      return roles.isAcademyManager;
    case 'owners':
      return roles.isAcademyManager && roles.isAcademyOwner;
    case 'admins':
      return roles.isAdmin;
  }
}
