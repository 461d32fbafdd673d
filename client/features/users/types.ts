// The user record as the client holds it, and its mapping from the wire form.

import type { Role, UserRoleStatus } from '@/features/academies/types';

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
  gender?: 'male' | 'female' | 'other' | null;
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

type ApiRecord = Record<string, unknown>;

function mapAcademy(raw: ApiRecord): UserAcademy {
  return {
    ...raw,
    id: raw.id as number,
    owner_id: raw.owner_id as number | undefined,
    name: raw.name as string | undefined,
    description: raw.description as string | undefined,
    createdAt: raw.createdAt as string | undefined,
    updatedAt: raw.updatedAt as string | undefined,
    // The server's draft flag arrives as is_draft.
    draft: (raw.is_draft ?? raw.draft) as boolean | undefined,
    join_code: raw.join_code as string | undefined,
  };
}

/** The user record of `GET /api/users/me` (and sign-in answers) as the client keeps it. */
export function mapApiUserToUser(raw: unknown): User {
  const record = { ...((raw ?? {}) as ApiRecord) };
  if ('condition_description' in record) {
    record.conditionDescription = record.condition_description;
    delete record.condition_description;
  }
  const academy = record.academy;
  if (academy && typeof academy === 'object') record.academy = mapAcademy(academy as ApiRecord);
  return record as User;
}
