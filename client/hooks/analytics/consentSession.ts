import { useAuthStore } from '@/stores/authStore';
import { useProfileStore } from '@/stores/profileStore';

/** Who analytics identifies once consent is given. */
export interface AnalyticsUser {
  id: number | string;
  email?: string | null;
  firstName?: string | null;
  lastName?: string | null;
  role?: string | null;
}

export interface ConsentSession {
  /** A session token is held. */
  hasToken: boolean;
  /** The signed-in user, or null. */
  user: AnalyticsUser | null;
}

/** The token from the session store, the user from the profile store. */
export function useConsentSession(): ConsentSession {
  const hasToken = useAuthStore((state) => state.token !== null);
  const user = useProfileStore((state) => state.user);
  return { hasToken, user };
}
