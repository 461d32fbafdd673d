import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { userKeys } from '@/features/users/keys';
import { federationLicensesApi, fighterProfileApi, sportProfilesApi } from './api';
import { athleteKeys } from './keys';
import type { FederationLicenseInput, SportProfileInput } from './types';

const MINUTE = 60_000;
const validId = (id: number | null | undefined): id is number => typeof id === 'number' && id > 0;

export function useUserSportProfiles(userId: number | null | undefined) {
  return useQuery({
    queryKey: athleteKeys.sportProfiles(userId ?? 0),
    queryFn: () => sportProfilesApi.getUserSportProfiles(userId as number),
    enabled: validId(userId),
    staleTime: 5 * MINUTE,
  });
}

export function useUpdateUserSportProfile() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ userId, sportSlug, data }: { userId: number; sportSlug: string; data: SportProfileInput }) =>
      sportProfilesApi.updateUserSportProfile(userId, sportSlug, data),
    onSuccess: (_profile, { userId }) => client.invalidateQueries({ queryKey: athleteKeys.sportProfiles(userId) }),
  });
}

const STATS_FRESHNESS = { staleTime: 10 * MINUTE, gcTime: 30 * MINUTE } as const;

export function useUserTagStats(userId: number | null | undefined, academyId?: number | null, enabled = true) {
  return useQuery({
    queryKey: athleteKeys.tagStats(userId ?? 0, academyId),
    queryFn: () => fighterProfileApi.getUserTagStats(userId as number, academyId),
    enabled: enabled && validId(userId),
    ...STATS_FRESHNESS,
  });
}

export function useUserMaterialsStats(userId: number | null | undefined, academyId?: number | null, enabled = true) {
  return useQuery({
    queryKey: athleteKeys.materialsStats(userId ?? 0, academyId),
    queryFn: () => fighterProfileApi.getUserMaterialsStats(userId as number, academyId),
    enabled: enabled && validId(userId),
    ...STATS_FRESHNESS,
  });
}

/** Not asked for at all when the viewer may not see them (`enabled` false). */
export function useUserFederationLicenses(userId: number | null | undefined, enabled = true) {
  return useQuery({
    queryKey: athleteKeys.licenses(userId ?? 0),
    queryFn: () => federationLicensesApi.getLicenses(userId as number),
    enabled: enabled && validId(userId),
    staleTime: 5 * MINUTE,
  });
}

function useLicensesRefresh() {
  const client = useQueryClient();
  return (userId: number) =>
    Promise.all([
      client.invalidateQueries({ queryKey: athleteKeys.licenses(userId) }),
      client.invalidateQueries({ queryKey: userKeys.detail(userId) }),
    ]);
}

export function useUpsertFederationLicense() {
  const refresh = useLicensesRefresh();
  return useMutation({
    mutationFn: ({ userId, federationSlug, data }: { userId: number; federationSlug: string; data: FederationLicenseInput }) =>
      federationLicensesApi.upsertLicense(userId, federationSlug, data),
    onSuccess: (_license, { userId }) => refresh(userId),
  });
}

export function useDeleteFederationLicense() {
  const refresh = useLicensesRefresh();
  return useMutation({
    mutationFn: ({ userId, federationSlug }: { userId: number; federationSlug: string }) =>
      federationLicensesApi.deleteLicense(userId, federationSlug),
    onSuccess: (_result, { userId }) => refresh(userId),
  });
}
