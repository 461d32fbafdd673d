import { create } from 'zustand';
import { createJSONStorage, persist } from 'zustand/middleware';

interface OnboardingState {
  /** Someone has signed in on this machine before; never set back. */
  hasEverLoggedIn: boolean;
  isHydrated: boolean;
  setHasEverLoggedIn: () => void;
}

export const ONBOARDING_STORAGE_KEY = 'matwise-onboarding-storage';

export const useOnboardingStore = create<OnboardingState>()(
  persist(
    (set) => ({
      hasEverLoggedIn: false,
      isHydrated: false,
      setHasEverLoggedIn: () => set({ hasEverLoggedIn: true }),
    }),
    {
      name: ONBOARDING_STORAGE_KEY,
      storage: createJSONStorage(() => localStorage),
      partialize: (state) => ({ hasEverLoggedIn: state.hasEverLoggedIn }),
    },
  ),
);

// Local storage reads synchronously, so hydration may finish before the store is assigned.
const markHydrated = () => useOnboardingStore.setState({ isHydrated: true });
useOnboardingStore.persist.onFinishHydration(markHydrated);
if (useOnboardingStore.persist.hasHydrated()) markHydrated();
