import { useMutation, useQueries, useQuery, useQueryClient, type QueryClient } from '@tanstack/react-query';
import { useEffect, useMemo } from 'react';
import { authKeys } from '@/features/auth/keys';
import { refreshUserProfile, renewSession } from '@/features/auth/sessionActions';
import { membershipAcademyIds } from '@/features/profile/profileRules';
import { roleIn } from '@/features/profile/roles';
import type { User } from '@/features/users/types';
import { useProfileStore } from '@/stores/profileStore';
import { academiesApi, addressesApi } from './api';
import type { AddressInput } from './addressTypes';
import { academyKeys } from './keys';
import type { Academy, AcademyChanges, AcademyFormData, DraftAcademyData, Role } from './types';

const USER_ACADEMIES_FRESH_MS = 5 * 60_000;
const ADDRESSES_FRESH_MS = 3 * 60_000;

export function useAcademies(enabled = true) {
  return useQuery({ queryKey: academyKeys.all(), queryFn: academiesApi.getAcademies, enabled });
}

export function useAcademy(id: number | null | undefined) {
  return useQuery({
    queryKey: academyKeys.detail(id ?? 0),
    queryFn: () => academiesApi.getAcademyById(id as number),
    enabled: typeof id === 'number' && id > 0,
  });
}

export interface UserAcademy {
  academy: Academy;
  role: Role | null;
}

/**
 * Every academy the user is a member of, with the role held there. Academies
 * that fail to load are left out. Loading them also fills the profile store's
 * cache and, when the user's record of the active academy is stale, refreshes it.
 */
export function useUserAcademies() {
  const user = useProfileStore((state) => state.user);
  const ids = useMemo(() => [...membershipAcademyIds(user)].sort((a, b) => a - b), [user]);
  const results = useQueries({
    queries: ids.map((id) => ({
      queryKey: [...academyKeys.userAcademies(user?.id ?? 0, ids), id],
      queryFn: () => academiesApi.getAcademyById(id),
      staleTime: USER_ACADEMIES_FRESH_MS,
      retry: false,
    })),
  });
  const isLoading = results.some((result) => result.isLoading);
  const loaded = results.map((result) => result.data).filter((academy): academy is Academy => !!academy);
  const signature = loaded.map((academy) => `${academy.id}:${academy.updatedAt}:${academy.join_code}:${academy.draft}`).join('|');

  useEffect(() => {
    if (isLoading || loaded.length === 0) return;
    const store = useProfileStore.getState();
    loaded.forEach((academy) => store.setAcademyInCache(academy));
    const { activeAcademyId, user: current } = useProfileStore.getState();
    if (activeAcademyId === null) {
      store.setActiveAcademy(loaded[0].id, loaded[0]);
      return;
    }
    const active = loaded.find((academy) => academy.id === activeAcademyId);
    const held = current?.academy;
    if (active && (held?.id !== active.id || held?.join_code !== active.join_code || held?.draft !== active.draft)) {
      store.setActiveAcademy(active.id, active);
    }
    // The signature stands for the loaded records.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [isLoading, signature]);

  const academies: UserAcademy[] = loaded.map((academy) => ({ academy, role: roleIn(user, academy.id) }));
  return { academies, isLoading, refetch: () => Promise.all(results.map((result) => result.refetch())) };
}

function invalidateAcademy(queryClient: QueryClient, id?: number) {
  return Promise.all([
    queryClient.invalidateQueries({ queryKey: academyKeys.all() }),
    id === undefined ? undefined : queryClient.invalidateQueries({ queryKey: academyKeys.detail(id) }),
  ]);
}

export function useCreateAcademy() {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: (data: AcademyFormData) => academiesApi.createAcademy(data),
    onSuccess: () => invalidateAcademy(queryClient),
  });
}

export function useCreateDraftAcademy() {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: (data: DraftAcademyData) => academiesApi.createDraftAcademy(data),
    onSuccess: () =>
      Promise.all([invalidateAcademy(queryClient), queryClient.invalidateQueries({ queryKey: authKeys.me() })]),
  });
}

export function useUpdateAcademy() {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: ({ id, changes }: { id: number; changes: AcademyChanges }) => academiesApi.updateAcademy(id, changes),
    onSuccess: (academy, { id }) => {
      useProfileStore.getState().setAcademyInCache(academy);
      return invalidateAcademy(queryClient, id);
    },
  });
}

export function useDeleteAcademy() {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: (id: number) => academiesApi.deleteAcademy(id),
    onSuccess: (_nothing, id) => {
      queryClient.removeQueries({ queryKey: academyKeys.detail(id) });
      return queryClient.invalidateQueries({ queryKey: academyKeys.all() });
    },
  });
}

/** The membership entry created last: the one a join just made. */
export function newestMembershipAcademyId(user: User | null): number | null {
  let best: { id: number; at: string } | null = null;
  for (const entry of user?.user_roles ?? []) {
    const at = entry.createdAt || entry.updatedAt || '';
    if (!best || at > best.at) best = { id: entry.academy_id, at };
  }
  return best?.id ?? null;
}

/**
 * Joins with a code, then brings the session up to date: the new membership
 * travels in a renewed token and in the user record, and becomes the active academy.
 */
export function useJoinAcademy() {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: (code: string) => academiesApi.joinAcademyWithCode(code),
    onSuccess: async () => {
      try {
        await renewSession();
        const user = await refreshUserProfile();
        const id = newestMembershipAcademyId(user);
        const held = useProfileStore.getState().user?.academy;
        if (id !== null) {
          useProfileStore
            .getState()
            .setActiveAcademy(id, held?.id === id ? (held as unknown as Partial<Academy>) : undefined);
        }
      } catch (error) {
        console.warn('[Academies] session not refreshed after joining', error);
        await queryClient.invalidateQueries({ queryKey: authKeys.me() });
      }
      await Promise.all([
        queryClient.invalidateQueries({ queryKey: academyKeys.all() }),
        queryClient.invalidateQueries({ queryKey: academyKeys.userAcademiesAll() }),
      ]);
    },
  });
}

export function useAcademyAddresses(academyId: number | null | undefined) {
  return useQuery({
    queryKey: academyKeys.addresses(academyId ?? 0),
    queryFn: () => addressesApi.getAddressesByAcademy(academyId as number),
    enabled: typeof academyId === 'number' && academyId > 0,
    staleTime: ADDRESSES_FRESH_MS,
  });
}

export function useAddress(academyId: number | null | undefined, id: number | null | undefined) {
  return useQuery({
    queryKey: academyKeys.address(academyId ?? 0, id ?? 0),
    queryFn: () => addressesApi.getAddress(academyId as number, id as number),
    enabled: typeof academyId === 'number' && typeof id === 'number' && id > 0,
  });
}

function refetchAddresses(queryClient: QueryClient, academyId: number) {
  return Promise.all([
    queryClient.invalidateQueries({ queryKey: academyKeys.addresses(academyId) }),
    queryClient.invalidateQueries({ queryKey: academyKeys.detail(academyId) }),
  ]);
}

export function useCreateAddress(academyId: number) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: (input: AddressInput) => addressesApi.createAddress(academyId, input),
    onSuccess: () => refetchAddresses(queryClient, academyId),
  });
}

export function useUpdateAddress(academyId: number) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: ({ id, changes }: { id: number; changes: AddressInput | Partial<AddressInput> }) =>
      addressesApi.updateAddress(academyId, id, changes),
    onSuccess: () => refetchAddresses(queryClient, academyId),
  });
}

export function useDeleteAddress(academyId: number) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: (id: number) => addressesApi.deleteAddress(academyId, id),
    onSuccess: () => refetchAddresses(queryClient, academyId),
  });
}
