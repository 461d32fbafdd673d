import { create } from 'zustand';
import { Config } from '@/constants/Config';
import { StorageKeys } from '@/constants/storageKeys';
import { queryClient } from '@/lib/queryClient';
import { normalizeRoutePath } from '@/router/normalizeRoutePath';
import { setAuthTokens } from '@/services/apiClient';
import { restartClientAt } from '@/services/sessionEvents';
import { persistedStore } from '@/utils/persist';

export type Environment = 'prod' | 'dev';

export interface EnvironmentState {
  environment: Environment;
  isHydrated: boolean;
  setEnvironment: (value: Environment) => void;
}

/** A fresh store over storage; the app uses the one below, tests build their own to stand for a restart. */
export function createEnvironmentStore(getStorage?: () => Storage) {
  return create<EnvironmentState>()(
    persistedStore<EnvironmentState, Pick<EnvironmentState, 'environment'>>(
      (set) => ({
        environment: 'prod',
        isHydrated: false,
        setEnvironment: (environment) => set({ environment }),
      }),
      {
        name: StorageKeys.environment,
        getStorage,
        partialize: ({ environment }) => ({ environment }),
        // No development server is configured for this build, so every start
        // goes back to production whatever was chosen before.
        merge: (_persisted, current) => ({ ...current, environment: 'prod' }),
      },
    ),
  );
}

export const useEnvironmentStore = createEnvironmentStore();

/** The API address; both environments point at the configured production server. */
export function getApiBaseUrl(): string {
  return Config.apiBaseUrl;
}

/** The Stripe publishable key; the same configured key for both environments. */
export function getStripeKey(): string {
  return Config.stripePublishableKey;
}

export type EnvironmentSignOut = () => Promise<void> | void;

// Until the session store exists, signing out means dropping the tokens the API client holds.
const dropTokens: EnvironmentSignOut = () => setAuthTokens(null, null, null);

let signOut: EnvironmentSignOut = dropTokens;

/** Connection point for the session store's sign-out; null goes back to dropping the tokens. */
export function setEnvironmentSignOut(handler: EnvironmentSignOut | null): void {
  signOut = handler ?? dropTokens;
}

/**
 * Switching servers invalidates everything the client holds: the choice is
 * stored, cached server data dropped, the user signed out (a failed sign-out
 * request must not keep them in), and the client restarted on the sign-in screen.
 */
export async function applyEnvironment(choice: Environment): Promise<void> {
  useEnvironmentStore.getState().setEnvironment(choice);
  queryClient.clear();
  try {
    await signOut();
  } catch (error) {
    console.warn('[Environment] sign-out failed', error);
  }
  restartClientAt(normalizeRoutePath('/(auth)/login'));
}
