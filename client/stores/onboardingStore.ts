import { create } from 'zustand';
import { StorageKeys } from '@/constants/storageKeys';
import { persistedStore } from '@/utils/persist';

interface OnboardingState {
  /** Someone has signed in on this machine before; never set back. */
  hasEverLoggedIn: boolean;
  isHydrated: boolean;
  setHasEverLoggedIn: () => void;
}

export const ONBOARDING_STORAGE_KEY = StorageKeys.onboarding;

export const useOnboardingStore = create<OnboardingState>()(
  persistedStore(
    (set) => ({
      hasEverLoggedIn: false,
      isHydrated: false,
      setHasEverLoggedIn: () => set({ hasEverLoggedIn: true }),
    }),
    {
      name: ONBOARDING_STORAGE_KEY,
      partialize: (state) => ({ hasEverLoggedIn: state.hasEverLoggedIn }),
    },
  ),
);
