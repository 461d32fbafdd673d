import { create } from 'zustand';
import { StorageKeys } from '@/constants/storageKeys';
import type { User } from '@/features/users/types';
import { persistedStore } from '@/utils/persist';

// The signed-in user; the active academy and the academy cache join this store later.
export interface ProfileState {
  user: User | null;
  isHydrated: boolean;
  setUser: (user: User | null) => void;
  clearProfile: () => void;
}

export const useProfileStore = create<ProfileState>()(
  persistedStore<ProfileState, Pick<ProfileState, 'user'>>(
    (set) => ({
      user: null,
      isHydrated: false,
      setUser: (user) => set({ user }),
      clearProfile: () => set({ user: null }),
    }),
    {
      name: StorageKeys.profile,
      partialize: ({ user }) => ({ user }),
    },
  ),
);

/** Signed in means a user is held. */
export function useIsAuthenticated(): boolean {
  return useProfileStore((state) => state.user !== null);
}
