import { useAuthStore } from '@/stores/authStore';
import { useIsLanguageHydrated } from '@/stores/languageStore';
import { useOnboardingStore } from '@/stores/onboardingStore';

/** Nothing is drawn before the session, language and onboarding stores have read their storage. */
export function useStoresHydrated(): boolean {
  const session = useAuthStore((state) => state.isHydrated);
  const language = useIsLanguageHydrated();
  const onboarding = useOnboardingStore((state) => state.isHydrated);
  return session && language && onboarding;
}
