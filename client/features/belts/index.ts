// The belt catalogue, reference data and display rules, in one import.
export * from './catalogue';
export * from './sportColors';
export * from './age';
export * from './labels';
export * from './gradeOptions';
export * from './beltRing';
export type { Sport, Grade, Federation } from './types';
export { BeltColorDot } from './BeltColorDot';
export { sportsApi, gradesApi, federationsApi } from './api';
export { referenceKeys } from './keys';
export {
  useSports,
  useGraduatableSports,
  useGrades,
  useBJJGrades,
  useGrapplingGrades,
  useJudoGrades,
  useMMAGrades,
  usePreloadGrades,
  useFederations,
} from './queries';
export { useGradeOptions } from './useGradeOptions';
export { useReferenceDataStore, useCachedSports, useCachedGrades } from '@/stores/referenceDataStore';
