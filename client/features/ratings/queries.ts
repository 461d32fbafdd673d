import { keepPreviousData, useInfiniteQuery, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { classesApi } from '@/features/classes/api';
import type { ClassRecord } from '@/features/classes/types';
import { TASKS_QUERY_KEY } from '@/features/agenda/tasks/keys';
import { classRatingsApi, materialRatingsApi } from './api';
import { ratingKeys } from './keys';
import type { RatingEntry } from './types';

const MINUTE = 60_000;
export const RATINGS_PAGE_SIZE = 20;

const valid = (...ids: (number | null | undefined)[]) => ids.every((id) => typeof id === 'number' && id > 0);

/** The caller's rating of a material in a class; null when none. */
export function useMyRating(classId: number | null, materialId: number | null, enabled = true) {
  return useQuery({
    queryKey: ratingKeys.mine(classId ?? 0, materialId ?? 0),
    queryFn: () => materialRatingsApi.getMyRating(classId!, materialId!),
    enabled: enabled && valid(classId, materialId),
    staleTime: 5 * MINUTE,
  });
}

/** The material-in-class aggregate; asked only for managers. */
export function useMaterialClassStats(classId: number, materialId: number, isManager: boolean) {
  return useQuery({
    queryKey: ratingKeys.classStats(classId, materialId),
    queryFn: () => materialRatingsApi.getRatingsList(classId, materialId),
    enabled: isManager && valid(classId, materialId),
    staleTime: 2 * MINUTE,
  });
}

export function useMaterialRatingOverview(academyId: number, materialId: number) {
  return useQuery({
    queryKey: ratingKeys.overview(academyId, materialId),
    queryFn: () => materialRatingsApi.getMaterialRatingOverview(academyId, materialId),
    enabled: valid(academyId, materialId),
    staleTime: 5 * MINUTE,
  });
}

export function useMaterialClassesList(academyId: number, materialId: number, page = 1, limit = RATINGS_PAGE_SIZE) {
  return useQuery({
    queryKey: ratingKeys.classesList(academyId, materialId, page, limit),
    queryFn: () => materialRatingsApi.getMaterialClassesList(academyId, materialId, page, limit),
    enabled: valid(academyId, materialId),
    staleTime: 5 * MINUTE,
    placeholderData: keepPreviousData,
  });
}

export function useMaterialStudentsList(academyId: number, materialId: number, page = 1, limit = RATINGS_PAGE_SIZE) {
  return useQuery({
    queryKey: ratingKeys.studentsList(academyId, materialId, page, limit),
    queryFn: () => materialRatingsApi.getMaterialStudentsList(academyId, materialId, page, limit),
    enabled: valid(academyId, materialId),
    staleTime: 5 * MINUTE,
    placeholderData: keepPreviousData,
  });
}

// The two below are drawn by a row's expanded part only: mounting it is expanding, and each expansion asks again.

export function useMaterialClassStudents(academyId: number, materialId: number, classId: number) {
  return useQuery({
    queryKey: ratingKeys.classStudents(academyId, materialId, classId),
    queryFn: () => materialRatingsApi.getMaterialClassStudents(academyId, materialId, classId),
    enabled: valid(academyId, materialId, classId),
    staleTime: 5 * MINUTE,
    refetchOnMount: 'always',
  });
}

export function useMaterialStudentClasses(academyId: number, materialId: number, userId: number) {
  return useQuery({
    queryKey: ratingKeys.studentClasses(academyId, materialId, userId),
    queryFn: () => materialRatingsApi.getMaterialStudentClasses(academyId, materialId, userId),
    enabled: valid(academyId, materialId, userId),
    staleTime: 5 * MINUTE,
    refetchOnMount: 'always',
  });
}

export function useClassRatingAverage(classId: number | null) {
  return useQuery({
    queryKey: ratingKeys.classAverage(classId ?? 0),
    queryFn: () => classRatingsApi.getClassRatingAverage(classId!),
    enabled: valid(classId),
    staleTime: 3 * MINUTE,
  });
}

export function useClassStudentsSummary(classId: number | null) {
  return useQuery({
    queryKey: ratingKeys.classSummary(classId ?? 0),
    queryFn: () => classRatingsApi.getClassStudentsSummary(classId!),
    enabled: valid(classId),
    staleTime: 3 * MINUTE,
  });
}

export function useStudentRatings(classId: number | null, studentId: number | null) {
  return useQuery({
    queryKey: ratingKeys.studentInClass(classId ?? 0, studentId ?? 0),
    queryFn: () => classRatingsApi.getStudentRatings(classId!, studentId!),
    enabled: valid(classId, studentId),
    staleTime: 2 * MINUTE,
  });
}

export type RatedClass = ClassRecord & { average_rating?: number | null };

/** The academy's classes that have ratings, 20 a page; a next page only after a full one. */
export function useRatedClasses(academyId: number | null) {
  return useInfiniteQuery({
    queryKey: ratingKeys.ratedClasses(academyId ?? 0, RATINGS_PAGE_SIZE),
    queryFn: ({ pageParam }) =>
      classesApi.getClassesByAcademy(academyId!, { page: pageParam, per_page: RATINGS_PAGE_SIZE, rated_filter: 'rated' }) as Promise<
        RatedClass[]
      >,
    initialPageParam: 1,
    getNextPageParam: (last, pages) => (Array.isArray(last) && last.length === RATINGS_PAGE_SIZE ? pages.length + 1 : undefined),
    enabled: valid(academyId),
    staleTime: 3 * MINUTE,
  });
}

/** Rates a material of a class: the answer becomes the cached rating; the class aggregate and the tasks are asked again. */
export function useRateMaterial(classId: number, materialId: number) {
  const qc = useQueryClient();
  return useMutation({
    mutationFn: (entries: RatingEntry[]) => materialRatingsApi.rateClassMaterial(classId, materialId, entries),
    onSuccess: (answer) => {
      if (answer) qc.setQueryData(ratingKeys.mine(classId, materialId), answer);
      void qc.invalidateQueries({ queryKey: ratingKeys.mine(classId, materialId) });
      void qc.invalidateQueries({ queryKey: ratingKeys.classStats(classId, materialId) });
      void qc.invalidateQueries({ queryKey: [TASKS_QUERY_KEY] });
    },
  });
}
