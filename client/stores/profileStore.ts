import { create } from 'zustand';
import { StorageKeys } from '@/constants/storageKeys';
import type { Academy } from '@/features/academies/types';
import {
  normalizeProfile,
  withAcademyInCache,
  withActiveAcademy,
  type AcademiesCache,
  type ProfileData,
} from '@/features/profile/profileRules';
import type { User } from '@/features/users/types';
import { connectAcademyThemeSource } from '@/hooks/theme/academyThemeVariant';
import { persistedStore } from '@/utils/persist';

// The signed-in user, the active academy and every academy the client has seen.
export interface ProfileState extends ProfileData {
  /** Academy id → theme variant name chosen while that academy was active. */
  academyThemeVariants: Record<number, string>;
  isAcademySwitcherOpen: boolean;
  isHydrated: boolean;
  setUser: (user: User | null) => void;
  /** Merges into the user; an integer `academy_id` becomes the preferred active academy. */
  updateUser: (partial: Partial<User>) => void;
  setActiveAcademy: (id: number, academy?: Partial<Academy>) => void;
  setAcademyInCache: (academy: Partial<Academy>) => void;
  setAcademyThemeVariant: (academyId: number, variant: string) => void;
  getAcademyThemeVariant: (academyId: number) => string | undefined;
  openAcademySwitcher: () => void;
  closeAcademySwitcher: () => void;
  clearProfile: () => void;
}

type Persisted = Pick<ProfileState, 'user' | 'activeAcademyId' | 'academiesCache' | 'academyThemeVariants'>;

const EMPTY: Persisted = { user: null, activeAcademyId: null, academiesCache: {} as AcademiesCache, academyThemeVariants: {} };

const data = ({ user, activeAcademyId, academiesCache }: ProfileState): ProfileData => ({
  user,
  activeAcademyId,
  academiesCache,
});

export const useProfileStore = create<ProfileState>()(
  persistedStore<ProfileState, Persisted>(
    (set, get) => {
      // Applies a rule's answer; an unchanged answer leaves the store (and its readers) alone.
      const apply = (next: ProfileData) => {
        const state = get();
        if (
          next.user === state.user &&
          next.activeAcademyId === state.activeAcademyId &&
          next.academiesCache === state.academiesCache
        ) {
          return;
        }
        set(next);
      };
      return {
        ...EMPTY,
        isAcademySwitcherOpen: false,
        isHydrated: false,
        setUser: (user) => apply(normalizeProfile({ ...data(get()), user })),
        updateUser: (partial) => {
          const { user } = get();
          if (!user) return;
          apply(normalizeProfile({ ...data(get()), user: { ...user, ...partial } }, partial.academy_id));
        },
        setActiveAcademy: (id, academy) => apply(withActiveAcademy(data(get()), id, academy)),
        setAcademyInCache: (academy) => apply(withAcademyInCache(data(get()), academy)),
        setAcademyThemeVariant: (academyId, variant) =>
          set((state) => ({ academyThemeVariants: { ...state.academyThemeVariants, [academyId]: variant } })),
        getAcademyThemeVariant: (academyId) => get().academyThemeVariants[academyId],
        openAcademySwitcher: () => set({ isAcademySwitcherOpen: true }),
        closeAcademySwitcher: () => set({ isAcademySwitcherOpen: false }),
        clearProfile: () => set({ ...EMPTY, isAcademySwitcherOpen: false }),
      };
    },
    {
      name: StorageKeys.profile,
      partialize: ({ user, activeAcademyId, academiesCache, academyThemeVariants }) => ({
        user,
        activeAcademyId,
        academiesCache,
        academyThemeVariants,
      }),
    },
  ),
);

/** Signed in means a user is held. */
export function useIsAuthenticated(): boolean {
  return useProfileStore((state) => state.user !== null);
}

// The theme reads the active academy's own variant through this connection,
// so the theme code does not depend on the profile store.
connectAcademyThemeSource({
  subscribe: (listener) => useProfileStore.subscribe(listener),
  getActiveAcademyVariant: () => {
    const { activeAcademyId, academyThemeVariants } = useProfileStore.getState();
    return activeAcademyId === null ? undefined : academyThemeVariants[activeAcademyId];
  },
  setActiveAcademyVariant: (variant) => {
    const { activeAcademyId, setAcademyThemeVariant } = useProfileStore.getState();
    if (activeAcademyId !== null) setAcademyThemeVariant(activeAcademyId, variant);
  },
});
