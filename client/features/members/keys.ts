// Query keys of the member lists. Other resources refresh these exact values
// (["owner-users", academyId] after a membership change), so they keep their shape.
import type { MemberListParams } from './api';

export const memberKeys = {
  ownerUsersAll: () => ['owner-users'] as const,
  ownerUsersOf: (academyId: number) => ['owner-users', academyId] as const,
  ownerUsers: (academyId: number, params: MemberListParams, pageSize: number) =>
    ['owner-users', academyId, params, pageSize] as const,
  academyUsersOf: (academyId: number) => ['academy-users', academyId] as const,
  academyUsers: (academyId: number, params: MemberListParams, pageSize: number) =>
    ['academy-users', academyId, params, pageSize] as const,
  /** One list call, as the selectors make it. */
  academyUsersCall: (academyId: number, params: MemberListParams) => ['academy-users', academyId, params] as const,
  usersAll: () => ['users'] as const,
  user: (id: number) => ['users', id] as const,
  detailAll: () => ['user-profile-detail'] as const,
  detail: (id: number) => ['user-profile-detail', id] as const,
  userProfileAll: () => ['user-profile'] as const,
  academyAll: () => ['academy'] as const,
  inactive: (academyId: number, days: number) => ['inactive-users-infinite', academyId, days] as const,
};
