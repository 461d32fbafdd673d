import { create } from 'zustand';
import { StorageKeys } from '@/constants/storageKeys';
import type { Federation, Grade, Sport } from '@/features/belts/types';
import { persistedStore } from '@/utils/persist';

/** Sport slug → language code → that sport's grades, named in that language. */
export type GradesBySlug = Record<string, Record<string, Grade[]>>;

interface ReferenceData {
  sports: Sport[] | null;
  gradesBySlug: GradesBySlug;
  federations: Federation[] | null;
}

export interface ReferenceDataState extends ReferenceData {
  isHydrated: boolean;
  setSports: (sports: Sport[]) => void;
  setGrades: (slug: string, language: string, grades: Grade[]) => void;
  setFederations: (federations: Federation[]) => void;
  getSports: () => Sport[] | null;
  getGrades: (slug: string, language: string) => Grade[] | undefined;
  getFederations: () => Federation[] | null;
}

// Kept between runs so belt names and sport pickers show at once while fresh copies load.
export const useReferenceDataStore = create<ReferenceDataState>()(
  persistedStore<ReferenceDataState, ReferenceData>(
    (set, get) => ({
      sports: null,
      gradesBySlug: {},
      federations: null,
      isHydrated: false,
      setSports: (sports) => set({ sports }),
      setGrades: (slug, language, grades) =>
        set((state) => ({
          gradesBySlug: { ...state.gradesBySlug, [slug]: { ...state.gradesBySlug[slug], [language]: grades } },
        })),
      setFederations: (federations) => set({ federations }),
      getSports: () => get().sports,
      getGrades: (slug, language) => get().gradesBySlug[slug]?.[language],
      getFederations: () => get().federations,
    }),
    {
      name: StorageKeys.referenceData,
      partialize: ({ sports, gradesBySlug, federations }) => ({ sports, gradesBySlug, federations }),
    },
  ),
);

export const useCachedSports = () => useReferenceDataStore((state) => state.sports);
export const useCachedGrades = (slug: string, language: string) =>
  useReferenceDataStore((state) => state.gradesBySlug[slug]?.[language]);
