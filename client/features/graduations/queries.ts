import { useMutation, useQueries, useQueryClient, type QueryClient } from '@tanstack/react-query';
import { useGraduatableSports } from '@/features/belts/queries';
import type { Sport } from '@/features/belts/types';
import { graduationsApi } from './api';
import { graduationKeys } from './keys';
import type { Graduation, GraduationInput } from './types';

const GRADUATIONS_FRESH_MS = 5 * 60_000;

export interface SportGraduations {
  sport: Sport;
  graduations: Graduation[];
}

/** The user's graduations in every sport that has belts, in the sports' order. */
export function useAllUserGraduations(userId: number | null | undefined) {
  const sportsQuery = useGraduatableSports();
  const sports = sportsQuery.data ?? [];
  const enabled = !!userId && !!sportsQuery.data;
  const results = useQueries({
    queries: sports.map((sport) => ({
      queryKey: graduationKeys.ofUserInSport(userId ?? 0, sport.slug),
      queryFn: () => graduationsApi.getGraduationsBySport(userId as number, sport.slug),
      staleTime: GRADUATIONS_FRESH_MS,
      enabled,
    })),
  });
  const bySport: SportGraduations[] = sports.map((sport, index) => ({
    sport,
    graduations: results[index]?.data ?? [],
  }));
  return {
    bySport,
    sports,
    isLoading: sportsQuery.isLoading || results.some((result) => result.isLoading),
    isError: sportsQuery.isError || results.some((result) => result.isError),
    refetch: () => Promise.all([sportsQuery.refetch(), ...results.map((result) => result.refetch())]),
  };
}

function invalidateUser(queryClient: QueryClient, userId: number) {
  return Promise.all([
    queryClient.invalidateQueries({ queryKey: graduationKeys.ofUser(userId) }),
    queryClient.invalidateQueries({ queryKey: graduationKeys.user(userId) }),
  ]);
}

export function useCreateGraduation(userId: number) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: ({ sportSlug, data }: { sportSlug: string; data: GraduationInput }) =>
      graduationsApi.createGraduation(userId, sportSlug, data),
    onSuccess: () => invalidateUser(queryClient, userId),
  });
}

export function useUpdateGraduation(userId: number) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: ({ graduationId, data }: { graduationId: number; data: GraduationInput }) =>
      graduationsApi.updateGraduation(userId, graduationId, data),
    onSuccess: () => invalidateUser(queryClient, userId),
  });
}

export function useDeleteGraduation(userId: number) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: (graduationId: number) => graduationsApi.deleteGraduation(userId, graduationId),
    onSuccess: () => invalidateUser(queryClient, userId),
  });
}
