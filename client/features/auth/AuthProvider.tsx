import { createContext, useContext, useEffect, useMemo, type ReactNode } from 'react';
import { subscribeToSession } from '@/services/sessionEvents';
import { useAuthStore } from '@/stores/authStore';
import { setEnvironmentSignOut } from '@/stores/environmentStore';
import { useProfileStore } from '@/stores/profileStore';
import type { User } from '@/features/users/types';
import { useRefreshUserOnVisible } from './useRefreshUserOnVisible';
import type { SignupFields } from './types';
import {
  refreshUserProfile,
  renewSession,
  restoreSession,
  signIn,
  signOut,
  signUp,
  type LoginOutcome,
} from './sessionActions';
import { leaveSessionNotice } from './sessionNotice';

export interface AuthContextValue {
  user: User | null;
  isAuthenticated: boolean;
  isLoading: boolean;
  isInitializing: boolean;
  /** Resolves with the second-factor challenge when one is asked for; rejects with the text to show. */
  login: (email: string, password: string) => Promise<LoginOutcome>;
  signup: (fields: SignupFields, stayOnScreen?: boolean) => Promise<User>;
  logout: () => Promise<void>;
  refreshUserProfile: () => Promise<User>;
  refreshToken: () => Promise<void>;
}

const AuthContext = createContext<AuthContextValue | null>(null);

// Start-up wiring, once per page: a refused renewal leaves the notice the
// sign-in screen shows after the restart, and the environment page signs out
// through the session.
subscribeToSession({ onSessionExpired: () => leaveSessionNotice('sessionExpired') });
setEnvironmentSignOut(signOut);

// StrictMode mounts twice in development; the restore must run once per page.
let restoreStarted = false;

export function AuthProvider({ children }: { children: ReactNode }) {
  const user = useProfileStore((state) => state.user);
  const isLoading = useAuthStore((state) => state.isLoading);
  const isInitializing = useAuthStore((state) => state.isInitializing);

  useEffect(() => {
    if (restoreStarted) return;
    restoreStarted = true;
    void restoreSession();
  }, []);

  useRefreshUserOnVisible();

  const value = useMemo<AuthContextValue>(
    () => ({
      user,
      isAuthenticated: user !== null,
      isLoading,
      isInitializing,
      login: signIn,
      signup: signUp,
      logout: signOut,
      refreshUserProfile,
      refreshToken: renewSession,
    }),
    [user, isLoading, isInitializing],
  );
  return <AuthContext.Provider value={value}>{children}</AuthContext.Provider>;
}

export function useAuth(): AuthContextValue {
  const value = useContext(AuthContext);
  if (!value) throw new Error('useAuth must be used within AuthProvider');
  return value;
}

/** Lets tests start a fresh provider as after a reload. */
export function resetAuthProviderForTests(): void {
  restoreStarted = false;
}
