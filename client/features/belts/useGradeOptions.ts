import { useCallback, useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import type { BeltCategory } from './age';
import { buildGradeOptions } from './gradeOptions';
import { useGrades } from './queries';

/** The belt choices of a sport (BJJ when none is given yet) and what the form needs to know of each. */
export function useGradeOptions(sportSlug: string | undefined, category?: BeltCategory) {
  const { t } = useTranslation('common');
  const query = useGrades(sportSlug || 'jjb', !!sportSlug);
  const tables = useMemo(
    () => buildGradeOptions(query.data, category, (code) => t(`common:beltColors.${code}`)),
    [query.data, category, t],
  );
  const getMaxStripesForCode = useCallback((code: string) => (code ? (tables.maxStripes[code] ?? 0) : 0), [tables]);
  const getGradeColor = useCallback((code: string) => tables.colors[code], [tables]);
  const getGradeLabel = useCallback(
    (code: string) => tables.options.find((option) => option.value === code)?.label ?? code,
    [tables],
  );
  return {
    options: tables.options,
    isLoading: query.isLoading,
    isError: query.isError,
    grades: query.data,
    getMaxStripesForCode,
    getGradeColor,
    getGradeLabel,
  };
}
