import { create } from 'zustand';
import { createJSONStorage, persist } from 'zustand/middleware';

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

export const DESIGN_STORAGE_KEY = 'design-storage';

export const CLASS_ITEM_SIZE: Record<ClassItemDesign, number> = { classic: 216, compact: 100 };
export const TASK_CARD_SIZE = 156;

export const useDesignStore = create<DesignState>()(
  persist(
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
      storage: createJSONStorage(() => localStorage),
      partialize: ({ classItemDesign, homeViewMode, hasSetHomeViewMode, showSubscribedCoursesOnly }) => ({
        classItemDesign,
        homeViewMode,
        hasSetHomeViewMode,
        showSubscribedCoursesOnly,
      }),
    },
  ),
);

// Local storage hydrates synchronously, usually before anyone could subscribe.
const markHydrated = () => useDesignStore.setState({ isHydrated: true });
if (useDesignStore.persist.hasHydrated()) markHydrated();
else useDesignStore.persist.onFinishHydration(markHydrated);

/** Height of one class card in the agenda lists, by the chosen card design. */
export function useClassItemSize(): number {
  return useDesignStore((s) => CLASS_ITEM_SIZE[s.classItemDesign]);
}
