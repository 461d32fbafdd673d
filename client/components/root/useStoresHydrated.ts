import { useOnboardingStore } from '@/stores/onboardingStore';

/**
 * Nothing is drawn before the session, language and onboarding stores have
 * read their storage. The session and language stores join when they exist;
 * the onboarding store is here already.
 */
export function useStoresHydrated(): boolean {
  return useOnboardingStore((state) => state.isHydrated);
}
