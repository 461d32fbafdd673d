import { create } from 'zustand';
import { StorageKeys } from '@/constants/storageKeys';
import { persistedStore } from '@/utils/persist';

export type ClassItemDesign = 'classic' | 'compact';
export type HomeViewMode = 'day' | 'week' | 'month';

interface DesignState {
  classItemDesign: ClassItemDesign;
  homeViewMode: HomeViewMode;
  hasSetHomeViewMode: boolean;
  showSubscribedCoursesOnly: boolean;
  isHydrated: boolean;
  setClassItemDesign: (design: ClassItemDesign) => void;
  setHomeViewMode: (mode: HomeViewMode) => void;
  setShowSubscribedCoursesOnly: (value: boolean) => void;
}

export const DESIGN_STORAGE_KEY = StorageKeys.design;

export const CLASS_ITEM_SIZE: Record<ClassItemDesign, number> = { classic: 216, compact: 100 };
export const TASK_CARD_SIZE = 156;

export const useDesignStore = create<DesignState>()(
  persistedStore(
    (set) => ({
      classItemDesign: 'classic',
      homeViewMode: 'day',
      hasSetHomeViewMode: false,
      showSubscribedCoursesOnly: false,
      isHydrated: false,
      setClassItemDesign: (classItemDesign) => set({ classItemDesign }),
      setHomeViewMode: (homeViewMode) => set({ homeViewMode, hasSetHomeViewMode: true }),
      setShowSubscribedCoursesOnly: (showSubscribedCoursesOnly) => set({ showSubscribedCoursesOnly }),
    }),
    {
      name: DESIGN_STORAGE_KEY,
      partialize: ({ classItemDesign, homeViewMode, hasSetHomeViewMode, showSubscribedCoursesOnly }) => ({
        classItemDesign,
        homeViewMode,
        hasSetHomeViewMode,
        showSubscribedCoursesOnly,
      }),
    },
  ),
);

/** Height of one class card in the agenda lists, by the chosen card design. */
export function useClassItemSize(): number {
  return useDesignStore((s) => CLASS_ITEM_SIZE[s.classItemDesign]);
}
