import { createContext, useContext, useMemo, type ReactNode } from 'react';
import { readTestHooks } from '@/components/root/testHooks';

// Stand-in for the session provider until sign-in lands: nothing to restore,
// so start-up finishes at once with nobody signed in.
export interface SessionState {
  /** True while a stored session is being restored. */
  isInitializing: boolean;
  /** A user is signed in (the profile store holds a user). */
  isAuthenticated: boolean;
}

const SIGNED_OUT: SessionState = { isInitializing: false, isAuthenticated: false };

const SessionContext = createContext<SessionState>(SIGNED_OUT);

export function SessionProvider({ children }: { children: ReactNode }) {
  const signedIn = readTestHooks().signedIn === true;
  const value = useMemo<SessionState>(() => ({ isInitializing: false, isAuthenticated: signedIn }), [signedIn]);
  return <SessionContext.Provider value={value}>{children}</SessionContext.Provider>;
}

export function useSession(): SessionState {
  return useContext(SessionContext);
}
