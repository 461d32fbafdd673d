import { readTestHooks } from '@/components/root/testHooks';
import { useAuthStore } from '@/stores/authStore';
import { useProfileStore } from '@/stores/profileStore';

// What the gates need of the session, read straight from the stores so the
// containers redraw when a sign-in, sign-out or restore changes them.
export interface SessionState {
  /** True while a stored session is being restored. */
  isInitializing: boolean;
  /** A user is signed in (the profile store holds a user). */
  isAuthenticated: boolean;
}

export function useSession(): SessionState {
  const isInitializing = useAuthStore((state) => state.isInitializing);
  const hasUser = useProfileStore((state) => state.user !== null);
  // Browser tests of screens that need no server data draw the signed-in frame without a session.
  if (readTestHooks().signedIn === true) return { isInitializing: false, isAuthenticated: true };
  return { isInitializing, isAuthenticated: hasUser };
}

/** The provider that restores and holds the session, under the name the gates' tests know it by. */
export { AuthProvider as SessionProvider } from '@/features/auth/AuthProvider';
