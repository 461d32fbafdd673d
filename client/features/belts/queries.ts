import { useQueries, useQuery } from '@tanstack/react-query';
import { useMemo } from 'react';
import { useCurrentLanguage } from '@/stores/languageStore';
import { useReferenceDataStore } from '@/stores/referenceDataStore';
import { federationsApi, gradesApi, sportsApi } from './api';
import { referenceKeys } from './keys';
import type { Sport } from './types';

const DAY_MS = 86_400_000;

async function fetchSports() {
  const sports = await sportsApi.getSports();
  useReferenceDataStore.getState().setSports(sports);
  return sports;
}

async function fetchGrades(slug: string, language: string) {
  const grades = await gradesApi.getGradesBySport(slug);
  useReferenceDataStore.getState().setGrades(slug, language, grades);
  return grades;
}

async function fetchFederations() {
  const federations = await federationsApi.getFederations();
  useReferenceDataStore.getState().setFederations(federations);
  return federations;
}

// The stored copy shows at once but counts as old, so the first mount fetches.
const fromStore = <T>(value: T | null | undefined) =>
  value ? { initialData: value, initialDataUpdatedAt: 0 } : {};

export function useSports() {
  return useQuery({
    queryKey: referenceKeys.sports(),
    queryFn: fetchSports,
    ...fromStore(useReferenceDataStore.getState().sports),
    staleTime: DAY_MS,
    refetchOnMount: 'always',
    refetchOnWindowFocus: true,
  });
}

const graduatable = (sports: Sport[] | undefined) => (sports ?? []).filter((sport) => sport.canGraduate);

/** The sports that have belts: the only ones graduation screens offer. */
export function useGraduatableSports() {
  const query = useSports();
  const data = useMemo(() => (query.data ? graduatable(query.data) : undefined), [query.data]);
  return { ...query, data };
}

export function useGrades(slug: string, enabled = true) {
  const language = useCurrentLanguage();
  return useQuery({
    queryKey: referenceKeys.grades(slug, language),
    queryFn: () => fetchGrades(slug, language),
    ...fromStore(useReferenceDataStore.getState().getGrades(slug, language)),
    enabled: enabled && slug !== '',
    staleTime: 0,
    refetchOnMount: true,
    refetchOnWindowFocus: true,
  });
}

export const useBJJGrades = () => useGrades('jjb');
export const useGrapplingGrades = () => useGrades('grappling');
export const useJudoGrades = () => useGrades('judo');
export const useMMAGrades = () => useGrades('mma');

/**
 * Fetches every graduatable sport's grades in the current language, so that
 * belt names are at hand on every screen. Started once at the root.
 */
export function usePreloadGrades() {
  const language = useCurrentLanguage();
  const { data: sports } = useGraduatableSports();
  const results = useQueries({
    queries: (sports ?? []).map((sport) => ({
      queryKey: referenceKeys.grades(sport.slug, language),
      queryFn: () => fetchGrades(sport.slug, language),
      staleTime: DAY_MS,
      refetchOnMount: true,
    })),
  });
  return {
    isLoading: results.some((result) => result.isLoading),
    isError: results.some((result) => result.isError),
  };
}

export function useFederations() {
  return useQuery({
    queryKey: referenceKeys.federations(),
    queryFn: fetchFederations,
    ...fromStore(useReferenceDataStore.getState().federations),
    staleTime: DAY_MS,
    refetchOnMount: 'always',
    refetchOnWindowFocus: true,
  });
}
