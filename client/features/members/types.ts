// The member records as the member lists send them, and the page around them.
import { Role, sameRole, UserRoleStatus } from '@/features/academies/types';
import type { MembershipEntry, User } from '@/features/users/types';

export type Gender = 'male' | 'female' | 'other';

/** An element of the academy member list: the user record as the list sends it. */
export interface Member extends User {
  hasActiveSubscription?: boolean;
}

export interface MemberPage {
  data: Member[];
  total: number;
  page: number;
  limit: number;
  totalPages: number;
}

interface WirePage {
  data?: unknown;
  meta?: { total?: number; page?: number; per_page?: number };
  total?: number;
  page?: number;
  size?: number;
  limit?: number;
}

/** The list answer `{data, meta}` as a page; missing figures fall back to what was asked. */
export function toMemberPage(body: unknown, requested: { page?: number; limit?: number } = {}): MemberPage {
  const wire = (body ?? {}) as WirePage;
  const data = (Array.isArray(wire.data) ? wire.data : Array.isArray(body) ? body : []) as Member[];
  const meta = wire.meta ?? {};
  const total = meta.total ?? wire.total ?? data.length;
  const page = meta.page ?? wire.page ?? requested.page ?? 1;
  const limit = meta.per_page ?? wire.size ?? wire.limit ?? requested.limit ?? 100;
  return { data, total, page, limit, totalPages: limit > 0 ? Math.ceil(total / limit) : 1 };
}

export interface InactiveMember {
  user: { id: number; first_name: string; last_name: string; email: string };
  last_attended_at: string | null;
}

export interface InactivePage {
  data: InactiveMember[];
  pagination: { page: number; per_page: number; total: number };
}

/** The member's entry in an academy: role and membership state there. */
export function entryIn(member: Pick<Member, 'user_roles'> | null | undefined, academyId: number | null): MembershipEntry | undefined {
  if (!member || academyId === null) return undefined;
  return member.user_roles?.find((entry) => entry.academy_id === academyId);
}

export const MEMBER_STATUSES = [
  UserRoleStatus.Validated,
  UserRoleStatus.PendingForApproval,
  UserRoleStatus.Blocked,
  UserRoleStatus.OwnerManaged,
] as const;

/** The role key of a role text, whatever its case; unknown texts count as students. */
export function roleKeyOf(text: string | null | undefined): 'owner' | 'professor' | 'student' | 'admin' {
  if (sameRole(text, Role.Owner)) return 'owner';
  if (sameRole(text, Role.Professor)) return 'professor';
  if (sameRole(text, Role.Admin)) return 'admin';
  return 'student';
}

export function fullName(member: { firstName?: string | null; lastName?: string | null }): string {
  return [member.firstName, member.lastName].filter(Boolean).join(' ');
}

/** Age in whole years on `today`, none when the birthday is unknown or unreadable. */
export function ageOf(birthday: string | null | undefined, today: Date = new Date()): number | null {
  if (!birthday) return null;
  const born = new Date(birthday);
  if (Number.isNaN(born.getTime())) return null;
  let age = today.getFullYear() - born.getUTCFullYear();
  const beforeBirthday =
    today.getMonth() < born.getUTCMonth() || (today.getMonth() === born.getUTCMonth() && today.getDate() < born.getUTCDate());
  if (beforeBirthday) age -= 1;
  return age;
}
