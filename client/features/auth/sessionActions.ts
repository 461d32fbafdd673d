// The session's operations, outside React so start-up, the provider and the
// environment page share one implementation.
import i18n from '@/lib/i18n';
import { queryClient } from '@/lib/queryClient';
import { renewAccessToken, setAuthToken, setAuthTokens } from '@/services/apiClient';
import { safeLocalStorage } from '@/components/ui/safeStorage';
import { restartClientAt } from '@/services/sessionEvents';
import { mapApiUserToUser, type User } from '@/features/users/types';
import { PENDING_DEEPLINK_KEY, useAuthStore } from '@/stores/authStore';
import { useOnboardingStore } from '@/stores/onboardingStore';
import { useProfileStore } from '@/stores/profileStore';
import { translateRateLimitMessage } from '@/utils/errorMessages';
import { isWebBrowser } from '@/utils/platform';
import { authApi } from './api';
import { sendSessionEvent } from './authAnalytics';
import { accessTokenOf, isMfaChallengeResponse, type SignupFields, type TokenResponse } from './types';

export const RESTORE_TIMEOUT_MS = 5_000;

// Shown in every language, as the product has always written them.
const LOGIN_NETWORK_FAILURE = 'Impossible de se connecter. Vérifiez votre connexion internet.';
const SIGNUP_NETWORK_FAILURE = 'Impossible de créer le compte. Vérifiez votre connexion internet.';

function statusOf(error: unknown): number | undefined {
  const status = (error as { status?: unknown } | null)?.status;
  return typeof status === 'number' ? status : undefined;
}

function messageOf(error: unknown): string | undefined {
  const message = (error as { message?: unknown } | null)?.message;
  return typeof message === 'string' && message ? message : undefined;
}

/**
 * The session a user record was asked for is still held: a record answered
 * after a sign-out must not bring the user back, since the stored user alone
 * lets the next start in. (The token may have been renewed on the way; that
 * is the same session.)
 */
export function isSessionStillHeld(): boolean {
  const auth = useAuthStore.getState();
  return Boolean(auth.token) && !auth.isLoggingOut;
}

function rememberSignedIn(user: User): void {
  useProfileStore.getState().setUser(user);
  useOnboardingStore.getState().setHasEverLoggedIn();
}

async function fetchUser(): Promise<User> {
  return mapApiUserToUser(await authApi.getMe());
}

function endRestoredSession(): void {
  useAuthStore.getState().clearAuth();
  setAuthToken(null);
}

/**
 * Restores the stored session once at start-up. With a stored user the app
 * opens at once and the user record is refreshed behind it; without one it
 * waits for the record, but never more than 5 seconds.
 */
export async function restoreSession(): Promise<void> {
  const auth = useAuthStore.getState();
  if (auth.isLoggingOut) {
    // A sign-out was cut short: nothing stored can be trusted, so finish it.
    auth.clearAuth();
    auth.setIsLoggingOut(false);
    auth.setInitializing(false);
    return;
  }
  if (!auth.token) {
    auth.setInitializing(false);
    return;
  }

  const refreshed = fetchUser().then(
    (user) => {
      if (isSessionStillHeld()) rememberSignedIn(user);
    },
    (error: unknown) => {
      if (statusOf(error) === 401) endRestoredSession();
      throw error;
    },
  );

  if (useProfileStore.getState().user) {
    auth.setInitializing(false);
    refreshed.catch(() => {});
    return;
  }

  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new Error('Auth initialization timed out')), RESTORE_TIMEOUT_MS);
  });
  try {
    // A late answer still signs the user in; only the wait ends.
    await Promise.race([refreshed, timeout]);
  } catch (error) {
    console.warn('[Auth] session restore failed', error);
  } finally {
    clearTimeout(timer);
    useAuthStore.getState().setInitializing(false);
  }
}

export type LoginOutcome = { kind: 'signed-in' } | { kind: 'mfa-required'; challengeToken: string; email: string };

function loginFailureText(error: unknown): string {
  const status = statusOf(error);
  if (status === 429) return translateRateLimitMessage(messageOf(error));
  if (status === 401) return i18n.t('errors:auth.invalidCredentials');
  return LOGIN_NETWORK_FAILURE;
}

function signupFailureText(error: unknown): string {
  const status = statusOf(error);
  if (status === 429) return translateRateLimitMessage(messageOf(error));
  if (status === 409) return i18n.t('errors:auth.accountExists');
  if (status === 400) return messageOf(error) ?? i18n.t('errors:auth.invalidData');
  return SIGNUP_NETWORK_FAILURE;
}

/** Stores the tokens of a sign-in or sign-up answer and the user it belongs to. */
async function takeSession(answer: TokenResponse): Promise<User> {
  const access = accessTokenOf(answer);
  const refresh = answer.refresh_token;
  if (!access || !refresh) throw new Error(i18n.t('errors:auth.invalidResponse'));
  const expiresAt = answer.expires_at ?? null;
  setAuthTokens(access, refresh, expiresAt);
  // In a web browser the store's copy stays empty; the API client keeps the one in memory.
  useAuthStore.getState().setTokens(access, isWebBrowser() ? '' : refresh, expiresAt);

  let raw = answer.user;
  try {
    raw = await authApi.getMe();
  } catch (error) {
    console.warn('[Auth] user record not refreshed after sign-in', error);
  }
  const user = mapApiUserToUser(raw);
  useProfileStore.getState().setUser(user);
  return user;
}

export async function signIn(email: string, password: string): Promise<LoginOutcome> {
  const auth = useAuthStore.getState();
  auth.setLoading(true);
  try {
    let answer;
    try {
      answer = await authApi.login({ login: email, password });
    } catch (error) {
      throw new Error(loginFailureText(error), { cause: error });
    }
    // Nothing is stored until the second factor is passed.
    if (isMfaChallengeResponse(answer)) {
      return { kind: 'mfa-required', challengeToken: answer.challenge_token, email };
    }
    const user = await takeSession(answer);
    await sendSessionEvent({ name: 'user_logged_in', user });
    useOnboardingStore.getState().setHasEverLoggedIn();
    restartClientAt('/');
    return { kind: 'signed-in' };
  } finally {
    useAuthStore.getState().setLoading(false);
  }
}

export async function signUp(fields: SignupFields, stayOnScreen = false): Promise<User> {
  const auth = useAuthStore.getState();
  auth.setLoading(true);
  try {
    let answer;
    try {
      answer = await authApi.register(fields);
    } catch (error) {
      throw new Error(signupFailureText(error), { cause: error });
    }
    if (isMfaChallengeResponse(answer)) throw new Error(i18n.t('errors:auth.invalidResponse'));
    const user = await takeSession(answer);
    await sendSessionEvent({ name: 'user_signed_up', user });
    useOnboardingStore.getState().setHasEverLoggedIn();
    if (!stayOnScreen) restartClientAt('/');
    return user;
  } finally {
    useAuthStore.getState().setLoading(false);
  }
}

/** After a passed second factor: the tokens as received, then the user record. */
export async function completeMfaSignIn(answer: TokenResponse): Promise<void> {
  const access = accessTokenOf(answer);
  if (!access) throw new Error(i18n.t('errors:auth.invalidResponse'));
  const refresh = answer.refresh_token ?? null;
  const expiresAt = answer.expires_at ?? null;
  useAuthStore.getState().setTokens(access, isWebBrowser() ? '' : refresh, expiresAt);
  setAuthTokens(access, refresh, expiresAt);
  try {
    rememberSignedIn(await fetchUser());
  } catch (error) {
    console.warn('Failed to fetch user profile after MFA:', error);
  }
  restartClientAt('/');
}

export type PushTokenUnregister = (token: string) => Promise<unknown>;

let unregisterPushToken: PushTokenUnregister | null = null;

/** The notification service tells sign-out how to remove this device's push token from the server. */
export function setPushTokenUnregister(handler: PushTokenUnregister | null): void {
  unregisterPushToken = handler;
}

export async function signOut(): Promise<void> {
  const auth = useAuthStore.getState();
  auth.setIsLoggingOut(true);
  const { pushToken } = useAuthStore.getState();
  if (pushToken && unregisterPushToken) {
    try {
      await unregisterPushToken(pushToken);
    } catch {
      // The server forgets stale push tokens by itself.
    }
  }
  await authApi.logout();
  await sendSessionEvent({ name: 'user_logged_out' });
  setAuthToken(null);
  safeLocalStorage.remove(PENDING_DEEPLINK_KEY);
  queryClient.clear();
  useAuthStore.getState().clearAuth();
  useAuthStore.getState().setIsLoggingOut(false);
  restartClientAt('/login');
}

export async function refreshUserProfile(): Promise<User> {
  const user = await fetchUser();
  useProfileStore.getState().setUser(user);
  return user;
}

/**
 * Renews the session now. Goes through the API client's single renewal, so a
 * renewal it is already making is shared rather than racing it with a second
 * use of the same refresh token; the new tokens reach the store through its
 * session subscription.
 */
export async function renewSession(): Promise<void> {
  await renewAccessToken();
  await refreshUserProfile();
}
