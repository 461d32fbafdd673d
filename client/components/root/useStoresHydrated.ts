import { useIsLanguageHydrated } from '@/stores/languageStore';
import { useOnboardingStore } from '@/stores/onboardingStore';

/**
 * Nothing is drawn before the session, language and onboarding stores have
 * read their storage. The session store joins here when sign-in lands.
 */
export function useStoresHydrated(): boolean {
  const language = useIsLanguageHydrated();
  const onboarding = useOnboardingStore((state) => state.isHydrated);
  return language && onboarding;
}
