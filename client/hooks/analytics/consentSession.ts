import { getAuthToken } from '@/services/apiClient';
import { useSession } from '@/hooks/session/useSession';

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

/**
 * Connection point for the session store, which does not exist yet: until it
 * does, the token is read from the API client and no user is known, so the
 * consent prompt stays hidden. The session store replaces the body
 * (`useAuthStore` for the token, the profile store for the user).
 */
export function useConsentSession(): ConsentSession {
  const { isAuthenticated } = useSession();
  return { hasToken: isAuthenticated && getAuthToken() !== null, user: null };
}
