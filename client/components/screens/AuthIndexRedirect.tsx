import { Navigate } from 'react-router';
import { signInEntry } from '@/router/gates';
import { normalizeRoutePath } from '@/router/normalizeRoutePath';
import { useOnboardingStore } from '@/stores/onboardingStore';

/** The sign-in group's own address only chooses between sign-in and the sign-up choice. */
export function AuthIndexRedirect() {
  const hasEverLoggedIn = useOnboardingStore((state) => state.hasEverLoggedIn);
  return <Navigate replace to={normalizeRoutePath(signInEntry(hasEverLoggedIn))} />;
}
