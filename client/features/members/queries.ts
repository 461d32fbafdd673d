import {
  keepPreviousData,
  useInfiniteQuery,
  useMutation,
  useQuery,
  useQueryClient,
  type QueryClient,
} from '@tanstack/react-query';
import { membersApi, uploadManagedMemberPhoto, type AccountData, type ManagedMemberData, type MemberListParams } from './api';
import { memberKeys } from './keys';
import { joinMemberPages, nextMemberPage } from './ordering';

const INACTIVE_FRESH_MS = 5 * 60_000;
const INACTIVE_KEPT_MS = 10 * 60_000;
export const INACTIVE_PAGE_SIZE = 50;

export type MemberListKind = 'owner' | 'academy';

/**
 * A member list, paged and joined. Never fresh: asked again on every mount
 * and when the window comes back, since other managers change it too.
 */
export function useMemberList(kind: MemberListKind, academyId: number | null, params: MemberListParams, pageSize: number) {
  const id = academyId ?? 0;
  const query = useInfiniteQuery({
    queryKey: kind === 'owner' ? memberKeys.ownerUsers(id, params, pageSize) : memberKeys.academyUsers(id, params, pageSize),
    queryFn: ({ pageParam }) => membersApi.getAcademyUsers(id, { ...params, page: pageParam, limit: pageSize }),
    initialPageParam: 1,
    getNextPageParam: (_last, pages) => nextMemberPage(pages, pageSize),
    enabled: academyId !== null,
    staleTime: 0,
    refetchOnMount: 'always',
    refetchOnWindowFocus: true,
  });
  const pages = query.data?.pages;
  return {
    query,
    members: pages ? joinMemberPages(pages, params.orderBy) : undefined,
    total: pages?.[0]?.total,
  };
}

/** One list call, for the selectors. */
export function useAcademyUsersCall(academyId: number | null, params: MemberListParams) {
  return useQuery({
    queryKey: memberKeys.academyUsersCall(academyId ?? 0, params),
    queryFn: () => membersApi.getAcademyUsers(academyId!, params),
    enabled: academyId !== null,
  });
}

export function useUser(id: number | null) {
  return useQuery({
    queryKey: memberKeys.user(id ?? 0),
    queryFn: () => membersApi.getUserById(id!),
    enabled: id !== null && id > 0,
  });
}

/** The member detail screen's record. */
export function useMemberDetail(id: number | null) {
  return useQuery({
    queryKey: memberKeys.detail(id ?? 0),
    queryFn: () => membersApi.getUserById(id!),
    enabled: id !== null && id > 0,
  });
}

export function useInactiveUsers(academyId: number | null, days: number) {
  return useInfiniteQuery({
    queryKey: memberKeys.inactive(academyId ?? 0, days),
    queryFn: ({ pageParam }) => membersApi.getInactiveUsers(academyId!, days, pageParam, INACTIVE_PAGE_SIZE),
    initialPageParam: 1,
    getNextPageParam: (last) => {
      const { page, per_page: perPage, total } = last.pagination ?? { page: 1, per_page: INACTIVE_PAGE_SIZE, total: 0 };
      return page * perPage < total ? page + 1 : undefined;
    },
    enabled: academyId !== null,
    staleTime: INACTIVE_FRESH_MS,
    gcTime: INACTIVE_KEPT_MS,
    placeholderData: keepPreviousData,
  });
}

const refreshLists = (client: QueryClient, academyId: number) =>
  Promise.all([
    client.invalidateQueries({ queryKey: memberKeys.ownerUsersOf(academyId) }),
    client.invalidateQueries({ queryKey: memberKeys.academyUsersOf(academyId) }),
  ]);

const refreshListsAndUsers = (client: QueryClient, academyId: number) =>
  Promise.all([
    refreshLists(client, academyId),
    client.invalidateQueries({ queryKey: memberKeys.usersAll() }),
    client.invalidateQueries({ queryKey: memberKeys.detailAll() }),
  ]);

export type MembershipAction = 'validate' | 'block' | 'exclude';

export function useMembershipAction(academyId: number) {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ action, userId }: { action: MembershipAction; userId: number }) => {
      if (action === 'validate') return membersApi.validateUser(academyId, userId);
      if (action === 'block') return membersApi.blockUser(academyId, userId);
      return membersApi.excludeUser(academyId, userId);
    },
    onSuccess: () => refreshLists(client, academyId),
  });
}

export type RoleStep = 'assignOwner' | 'removeOwner' | 'promote' | 'demote';

/** Role changes, run in order (removing the owner role, then promoting, is one change). */
export function useChangeRole(academyId: number) {
  const client = useQueryClient();
  return useMutation({
    mutationFn: async ({ steps, userId }: { steps: readonly RoleStep[]; userId: number }) => {
      for (const step of steps) {
        if (step === 'assignOwner') await membersApi.assignOwnerRole(academyId, userId);
        else if (step === 'removeOwner') await membersApi.removeOwnerRole(academyId, userId);
        else if (step === 'promote') await membersApi.promoteUserToProfessor(academyId, userId);
        else await membersApi.demoteUserToStudent(academyId, userId);
      }
    },
    onSettled: () => refreshListsAndUsers(client, academyId),
  });
}

export function useSwitchMainOwner(academyId: number) {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (newOwnerId: number) => membersApi.switchMainOwner(academyId, newOwnerId),
    onSuccess: () =>
      Promise.all([
        refreshListsAndUsers(client, academyId),
        client.invalidateQueries({ queryKey: memberKeys.userProfileAll() }),
        client.invalidateQueries({ queryKey: memberKeys.academyAll() }),
      ]),
  });
}

export interface SaveManagedMember {
  academyId: number;
  userId?: number;
  data: ManagedMemberData;
  /** Sent after a creation; a failure there is only logged. */
  photo?: Blob | string | null;
}

export function useSaveManagedMember() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: async ({ academyId, userId, data, photo }: SaveManagedMember) => {
      if (userId !== undefined) return membersApi.updateManagedUser(academyId, userId, data);
      const created = await membersApi.createManagedUser(academyId, data);
      if (photo && created?.id) {
        await uploadManagedMemberPhoto(academyId, created.id, photo).catch((failure: unknown) =>
          console.warn('[Members] photo of the new member not sent', failure),
        );
      }
      return created;
    },
    onSuccess: (_member, { academyId }) => refreshListsAndUsers(client, academyId),
  });
}

export function useManagedMemberPhoto(academyId: number, userId: number) {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (photo: Blob | string | null) =>
      photo ? uploadManagedMemberPhoto(academyId, userId, photo) : membersApi.deleteManagedUserProfilePhoto(academyId, userId),
    onSuccess: () => refreshListsAndUsers(client, academyId),
  });
}

export function useSaveAccount() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ userId, academyId, data }: { userId?: number; academyId: number; data: AccountData }) =>
      userId !== undefined ? membersApi.updateUser(userId, data) : membersApi.createUser(academyId, data),
    onSuccess: () =>
      Promise.all([
        client.invalidateQueries({ queryKey: memberKeys.ownerUsersAll() }),
        client.invalidateQueries({ queryKey: memberKeys.usersAll() }),
      ]),
  });
}

export function useTransferManagedAccount() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ academyId, userId, email }: { academyId: number; userId: number; email: string }) =>
      membersApi.transferManagedAccount(academyId, userId, email),
    onSuccess: (_result, { academyId }) => refreshListsAndUsers(client, academyId),
  });
}
