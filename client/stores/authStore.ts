import { create, type StoreApi } from 'zustand';
import { persist } from 'zustand/middleware';
import { StorageKeys } from '@/constants/storageKeys';
import { setAuthToken, setAuthTokens } from '@/services/apiClient';
import { subscribeToSession } from '@/services/sessionEvents';
import { useProfileStore } from '@/stores/profileStore';
import { safeStorage } from '@/components/ui/safeStorage';
import { lenientJSONStorage } from '@/utils/persist';
import { isWebBrowser } from '@/utils/platform';

export interface AuthState {
  token: string | null;
  /** Empty in a web browser, where the refresh token lives only in the API client's memory. */
  refreshToken: string | null;
  /** ISO date-time text. */
  expiresAt: string | null;
  /** A sign-out is under way; persisted, so a start after an interrupted sign-out does not trust the rest. */
  isLoggingOut: boolean;
  /** A sign-in or sign-up is under way. */
  isLoading: boolean;
  /** The session restore at start-up is under way. */
  isInitializing: boolean;
  isHydrated: boolean;
  /** This installation's push token, stored under a key of its own. */
  pushToken: string | null;
  setToken: (token: string | null) => void;
  setTokens: (token: string, refreshToken: string | null, expiresAt: string | null) => void;
  setLoading: (isLoading: boolean) => void;
  setInitializing: (isInitializing: boolean) => void;
  setIsLoggingOut: (isLoggingOut: boolean) => void;
  setPushToken: (token: string | null) => void;
  clearAuth: () => void;
}

export type PersistedAuth = Pick<AuthState, 'token' | 'refreshToken' | 'expiresAt' | 'isLoggingOut'>;

function readPushToken(getStorage: () => Storage): string | null {
  return safeStorage(getStorage).get(StorageKeys.pushToken);
}

// A refused write keeps the token in memory for this run.
function writePushToken(getStorage: () => Storage, token: string | null): void {
  if (token) safeStorage(getStorage).set(StorageKeys.pushToken, token);
  else safeStorage(getStorage).remove(StorageKeys.pushToken);
}

/**
 * What the stored session turns into once read back: the tokens go to the API
 * client, and the store learns it is hydrated. After an interrupted sign-out
 * the tokens are not handed over: the restore ends that sign-out instead.
 */
export function hydrateStoredSession(
  stored: Partial<PersistedAuth> | undefined,
  error: unknown,
  getStorage: () => Storage = () => window.localStorage,
): Partial<AuthState> {
  if (error || !stored) return { isHydrated: true };
  const { token, refreshToken, expiresAt, isLoggingOut } = stored;
  if (isLoggingOut) {
    return token || refreshToken ? { isHydrated: true } : { isLoggingOut: false, isHydrated: true };
  }
  if (token && expiresAt) setAuthTokens(token, refreshToken || null, expiresAt);
  else if (token) setAuthToken(token);
  return { pushToken: readPushToken(getStorage), isHydrated: true };
}

/** A fresh store over storage; the app uses the one below, tests build their own to stand for a restart. */
export function createAuthStore(getStorage: () => Storage = () => window.localStorage) {
  let api: StoreApi<AuthState> | null = null;
  const store = create<AuthState>()(
    persist(
      (set, _get, storeApi) => {
        api = storeApi;
        return {
          token: null,
          refreshToken: null,
          expiresAt: null,
          isLoggingOut: false,
          isLoading: false,
          isInitializing: true,
          isHydrated: false,
          pushToken: null,
          setToken: (token) => {
            set({ token });
            setAuthToken(token);
          },
          setTokens: (token, refreshToken, expiresAt) => {
            set({ token, refreshToken, expiresAt });
            setAuthTokens(token, refreshToken, expiresAt);
          },
          setLoading: (isLoading) => set({ isLoading }),
          setInitializing: (isInitializing) => set({ isInitializing }),
          setIsLoggingOut: (isLoggingOut) => set({ isLoggingOut }),
          setPushToken: (pushToken) => {
            set({ pushToken });
            writePushToken(getStorage, pushToken);
          },
          clearAuth: () => {
            useProfileStore.getState().clearProfile();
            set({ token: null, refreshToken: null, expiresAt: null, pushToken: null, isLoading: false });
            writePushToken(getStorage, null);
            setAuthToken(null);
          },
        };
      },
      {
        name: StorageKeys.auth,
        storage: lenientJSONStorage<PersistedAuth>(getStorage),
        partialize: ({ token, refreshToken, expiresAt, isLoggingOut }): PersistedAuth => ({
          token,
          // A web page's storage is readable by any script on it; the refresh
          // token stays in memory there (the server also keeps it in a cookie).
          refreshToken: isWebBrowser() ? null : refreshToken || null,
          expiresAt,
          isLoggingOut,
        }),
        onRehydrateStorage: () => (state, error) => {
          api?.setState(hydrateStoredSession(state, error, getStorage));
        },
      },
    ),
  );
  // Local storage answers at once, so hydration has ended by now; a failure
  // inside persist itself must not hold the client on a blank window.
  if (!store.getState().isHydrated) store.setState(hydrateStoredSession(undefined, new Error('not restored')));
  return store;
}

export const useAuthStore = createAuthStore();

// Renewals made by the API client are persisted; a refused renewal ends the session here too.
subscribeToSession({
  onTokensRenewed: ({ accessToken, refreshToken, expiresAt }) => {
    useAuthStore.setState({ token: accessToken, refreshToken: isWebBrowser() ? null : refreshToken, expiresAt });
  },
  onSessionExpired: () => useAuthStore.getState().clearAuth(),
});

/** A path recorded for a visitor who opened a link before signing in; sign-out removes it. */
export const PENDING_DEEPLINK_KEY = StorageKeys.pendingDeepLink;
