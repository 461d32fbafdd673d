// The signed-in user as the client holds it, after mapApiUserToUser.

export const Role = {
  Owner: 'Owner',
  Professor: 'Professor',
  Student: 'Student',
  Admin: 'Admin',
} as const;
export type Role = (typeof Role)[keyof typeof Role];

export const UserRoleStatus = {
  Validated: 'validated',
  Blocked: 'blocked',
  PendingForApproval: 'pending_for_approval',
  OwnerManaged: 'owner_managed',
} as const;
export type UserRoleStatus = (typeof UserRoleStatus)[keyof typeof UserRoleStatus];

/** One academy the user belongs to, with the role held there. */
export interface MembershipEntry {
  academy_id: number;
  /** Compared without regard to case: the server may send "owner". */
  role: string;
  status: UserRoleStatus | string;
  createdAt?: string;
  updatedAt?: string;
}

/**
 * The academy carried inside the user record: the one the user owns or last
 * worked in. Only the fields the user mapping sets are named here; the rest
 * of the academy payload is kept as it came.
 */
export interface UserAcademy {
  id: number;
  owner_id?: number;
  name?: string;
  description?: string;
  createdAt?: string;
  updatedAt?: string;
  draft?: boolean;
  join_code?: string;
  [field: string]: unknown;
}

export type EmailStatus = 'pending' | 'verified';

export interface User {
  id: number;
  email: string;
  firstName: string;
  lastName: string;
  phoneNumber?: string | null;
  /** ISO 8601 date-time text. */
  birthday?: string | null;
  gender?: 'male' | 'female' | null;
  beltColor?: string | null;
  weightCategory?: string | null;
  ageCategory?: string | null;
  country?: string | null;
  category?: string | null;
  role?: Role | string | null;
  condition?: string | null;
  conditionDescription?: string | null;
  /** The e-mail state: "pending" until the address is verified. */
  status?: EmailStatus | string | null;
  is_admin?: boolean;
  profilePictureUrl?: string | null;
  activeMembership?: boolean;
  academy_id?: number | null;
  academy?: UserAcademy | null;
  user_roles?: MembershipEntry[];
  createdAt?: string;
  [field: string]: unknown;
}

/** The fields the sign-up form collects. */
export interface SignupFields {
  email: string;
  password: string;
  firstName: string;
  lastName: string;
  birthday: string;
  beltColor: string;
  gender: string;
  weightCategory: string;
  phoneNumber: string;
}
