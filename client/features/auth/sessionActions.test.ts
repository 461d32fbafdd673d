import i18n from '@/lib/i18n';
import { ApiError, getAuthToken, getInMemoryRefreshToken, setAuthToken } from '@/services/apiClient';
import { restartClientAt } from '@/services/sessionEvents';
import { PENDING_DEEPLINK_KEY, useAuthStore } from '@/stores/authStore';
import { useOnboardingStore } from '@/stores/onboardingStore';
import { useProfileStore } from '@/stores/profileStore';
import type { User } from '@/features/users/types';
import { authApi } from './api';
import { sendSessionEvent } from './authAnalytics';
import { RESTORE_TIMEOUT_MS, restoreSession, signIn, signOut } from './sessionActions';

vi.mock(import('./api'), async (original) => ({
  ...(await original()),
  authApi: {
    ...(await original()).authApi,
    login: vi.fn(),
    getMe: vi.fn(),
    logout: vi.fn(async () => undefined),
  },
}));
vi.mock(import('@/services/sessionEvents'), async (original) => ({ ...(await original()), restartClientAt: vi.fn() }));
vi.mock('./authAnalytics', () => ({ sendSessionEvent: vi.fn(async () => undefined) }));

const login = vi.mocked(authApi.login);
const getMe = vi.mocked(authApi.getMe);
const restart = vi.mocked(restartClientAt);

const ANA = { id: 7, email: 'ana@example.com', firstName: 'Ana', lastName: 'Silva', role: 'Student', status: 'verified' };
const STORED_USER = ANA as User;

function startWith(stored: { token?: string | null; user?: User | null; isLoggingOut?: boolean }) {
  useAuthStore.setState({
    token: stored.token ?? null,
    refreshToken: null,
    expiresAt: null,
    isLoggingOut: stored.isLoggingOut ?? false,
    isInitializing: true,
    isLoading: false,
  });
  useProfileStore.setState({ user: stored.user ?? null });
}

beforeAll(async () => {
  await i18n.changeLanguage('en');
  await i18n.loadNamespaces(['errors']);
});

beforeEach(() => {
  vi.clearAllMocks();
  localStorage.clear();
  setAuthToken(null);
  useOnboardingStore.setState({ hasEverLoggedIn: false });
  startWith({});
});

afterEach(() => {
  vi.useRealTimers();
});

describe('session restore', () => {
  it('finishes at once without a stored token and asks the server nothing', async () => {
    await restoreSession();
    expect(useAuthStore.getState().isInitializing).toBe(false);
    expect(getMe).not.toHaveBeenCalled();
  });

  it('with a stored user opens at once, then refreshes the user behind it', async () => {
    let answer!: (value: unknown) => void;
    getMe.mockReturnValue(new Promise((resolve) => (answer = resolve)));
    startWith({ token: 'stored-access', user: STORED_USER });

    await restoreSession();
    expect(useAuthStore.getState().isInitializing).toBe(false);
    expect(useProfileStore.getState().user?.firstName).toBe('Ana');

    answer({ ...ANA, firstName: 'Ana Maria' });
    await vi.waitFor(() => expect(useProfileStore.getState().user?.firstName).toBe('Ana Maria'));
    expect(useOnboardingStore.getState().hasEverLoggedIn).toBe(true);
  });

  it('with a stored user ends the session when the server answers 401', async () => {
    getMe.mockRejectedValue(new ApiError('Session expired. Please log in again.', 401));
    startWith({ token: 'stored-access', user: STORED_USER });

    await restoreSession();
    await vi.waitFor(() => expect(useProfileStore.getState().user).toBeNull());
    expect(useAuthStore.getState().token).toBeNull();
    expect(useOnboardingStore.getState().hasEverLoggedIn).toBe(false);
  });

  it('without a stored user waits for the user record', async () => {
    getMe.mockResolvedValue(ANA);
    startWith({ token: 'stored-access' });

    await restoreSession();
    expect(useProfileStore.getState().user?.email).toBe('ana@example.com');
    expect(useAuthStore.getState().isInitializing).toBe(false);
  });

  it('without a stored user stops waiting after 5 seconds, signed out', async () => {
    vi.useFakeTimers();
    getMe.mockReturnValue(new Promise(() => {}));
    startWith({ token: 'stored-access' });

    const restoring = restoreSession();
    await vi.advanceTimersByTimeAsync(RESTORE_TIMEOUT_MS - 1);
    expect(useAuthStore.getState().isInitializing).toBe(true);
    await vi.advanceTimersByTimeAsync(1);
    await restoring;
    expect(useAuthStore.getState().isInitializing).toBe(false);
    expect(useProfileStore.getState().user).toBeNull();
  });

  it('without a stored user keeps no user answered after a sign-out during the wait', async () => {
    let answer!: (value: unknown) => void;
    getMe.mockReturnValue(new Promise((resolve) => (answer = resolve)));
    startWith({ token: 'stored-access' });

    const restoring = restoreSession();
    useAuthStore.getState().clearAuth();
    answer(ANA);
    await restoring;
    expect(useProfileStore.getState().user).toBeNull();
    expect(useOnboardingStore.getState().hasEverLoggedIn).toBe(false);
  });

  it('does not trust a state left by an interrupted sign-out', async () => {
    startWith({ token: 'left-over', user: STORED_USER, isLoggingOut: true });

    await restoreSession();
    expect(getMe).not.toHaveBeenCalled();
    expect(useProfileStore.getState().user).toBeNull();
    expect(useAuthStore.getState()).toMatchObject({ token: null, isLoggingOut: false, isInitializing: false });
  });
});

describe('sign-in', () => {
  it('answered with a second-factor challenge stores nothing and hands the challenge on', async () => {
    login.mockResolvedValue({ mfa_required: true, challenge_token: 'challenge-1' });

    await expect(signIn('ana@example.com', 'secret')).resolves.toEqual({
      kind: 'mfa-required',
      challengeToken: 'challenge-1',
      email: 'ana@example.com',
    });
    expect(useAuthStore.getState().token).toBeNull();
    expect(getAuthToken()).toBeNull();
    expect(useProfileStore.getState().user).toBeNull();
    expect(restart).not.toHaveBeenCalled();
    expect(useAuthStore.getState().isLoading).toBe(false);
  });

  it.each([
    { name: '401', error: new ApiError('whatever the server said', 401), text: 'Incorrect email or password' },
    {
      name: '429 with a lockout time',
      error: new ApiError('locked for 15m30s', 429),
      text: 'Too many attempts. Account locked for 15 minutes.',
    },
    {
      name: 'no answer',
      error: new ApiError('Unable to connect to the server.', 500),
      text: 'Impossible de se connecter. Vérifiez votre connexion internet.',
    },
  ])('failing with $name shows "$text"', async ({ error, text }) => {
    login.mockRejectedValue(error);
    await expect(signIn('ana@example.com', 'secret')).rejects.toThrow(text);
    expect(useAuthStore.getState().isLoading).toBe(false);
  });

  it('refuses an answer without a refresh token', async () => {
    login.mockResolvedValue({ access_token: 'access-1', expires_at: '2030-01-01T00:00:00Z' });
    await expect(signIn('ana@example.com', 'secret')).rejects.toThrow('Invalid server response');
    expect(useAuthStore.getState().token).toBeNull();
    expect(restart).not.toHaveBeenCalled();
  });

  it('stores the session, keeps the refresh token out of the browser store and restarts at home', async () => {
    login.mockResolvedValue({ access_token: 'access-1', refresh_token: 'refresh-1', expires_at: '2030-01-01T00:00:00Z', user: ANA });
    getMe.mockResolvedValue({ ...ANA, condition_description: 'knee' });

    await expect(signIn('ana@example.com', 'secret')).resolves.toEqual({ kind: 'signed-in' });

    expect(useAuthStore.getState()).toMatchObject({ token: 'access-1', refreshToken: '', expiresAt: '2030-01-01T00:00:00Z' });
    expect(getAuthToken()).toBe('access-1');
    // A web page renews through the server's cookie and holds no refresh token at all.
    expect(getInMemoryRefreshToken()).toBeNull();
    expect(JSON.parse(localStorage.getItem('matwise-auth-storage')!).state.refreshToken).toBeNull();
    expect(useProfileStore.getState().user).toMatchObject({ id: 7, conditionDescription: 'knee' });
    expect(useOnboardingStore.getState().hasEverLoggedIn).toBe(true);
    expect(sendSessionEvent).toHaveBeenCalledWith({ name: 'user_logged_in', user: expect.objectContaining({ id: 7 }) });
    expect(restart).toHaveBeenCalledWith('/');
  });
});

describe('sign-out', () => {
  it('forgets the session, the pending link and the cached user, then restarts at the sign-in screen', async () => {
    startWith({ token: 'access-1', user: STORED_USER });
    useAuthStore.getState().setPushToken('push-1');
    localStorage.setItem(PENDING_DEEPLINK_KEY, '/join-academy?code=ABC');

    await signOut();

    expect(authApi.logout).toHaveBeenCalledTimes(1);
    expect(sendSessionEvent).toHaveBeenCalledWith({ name: 'user_logged_out' });
    expect(useAuthStore.getState()).toMatchObject({ token: null, pushToken: null, isLoggingOut: false });
    expect(useProfileStore.getState().user).toBeNull();
    expect(getAuthToken()).toBeNull();
    expect(localStorage.getItem(PENDING_DEEPLINK_KEY)).toBeNull();
    expect(localStorage.getItem('@matwise:push_token')).toBeNull();
    expect(restart).toHaveBeenCalledWith('/login');
  });
});
