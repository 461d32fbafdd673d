import { setAuthToken, setAuthTokens } from '@/services/apiClient';
import { createAuthStore, hydrateStoredSession, type PersistedAuth } from './authStore';

vi.mock(import('@/services/apiClient'), async (original) => ({
  ...(await original()),
  setAuthToken: vi.fn(),
  setAuthTokens: vi.fn(),
}));

const EXPIRY = '2030-01-01T00:00:00.000Z';

function stored(fields: Partial<PersistedAuth>): void {
  localStorage.setItem(
    'matwise-auth-storage',
    JSON.stringify({
      state: { token: null, refreshToken: null, expiresAt: null, isLoggingOut: false, ...fields },
      version: 0,
    }),
  );
}

beforeEach(() => {
  vi.clearAllMocks();
  localStorage.clear();
});

describe('reading the stored session back', () => {
  it.each([
    {
      name: 'token, refresh token and expiry go to the API client together',
      fields: { token: 'a1', refreshToken: 'r1', expiresAt: EXPIRY },
      tokens: ['a1', 'r1', EXPIRY],
      token: null,
      isLoggingOut: false,
    },
    {
      name: 'a token with an expiry but no refresh token (web browser)',
      fields: { token: 'a1', expiresAt: EXPIRY },
      tokens: ['a1', null, EXPIRY],
      token: null,
      isLoggingOut: false,
    },
    { name: 'a token alone is set as the access token only', fields: { token: 'a1' }, tokens: null, token: 'a1', isLoggingOut: false },
    {
      name: 'an interrupted sign-out with tokens left keeps its flag and hands nothing over',
      fields: { token: 'a1', refreshToken: 'r1', expiresAt: EXPIRY, isLoggingOut: true },
      tokens: null,
      token: null,
      isLoggingOut: true,
    },
    {
      name: 'an interrupted sign-out without tokens is simply over',
      fields: { isLoggingOut: true },
      tokens: null,
      token: null,
      isLoggingOut: false,
    },
  ])('$name', ({ fields, tokens, token, isLoggingOut }) => {
    stored(fields);
    const store = createAuthStore();

    expect(store.getState().isHydrated).toBe(true);
    expect(store.getState().isLoggingOut).toBe(isLoggingOut);
    if (tokens) expect(setAuthTokens).toHaveBeenCalledWith(...tokens);
    else expect(setAuthTokens).not.toHaveBeenCalled();
    if (token) expect(setAuthToken).toHaveBeenCalledWith(token);
    else expect(setAuthToken).not.toHaveBeenCalled();
  });

  it('a storage error only marks the store hydrated', () => {
    expect(hydrateStoredSession({ token: 'a1', expiresAt: EXPIRY }, new Error('quota'))).toEqual({ isHydrated: true });
    expect(setAuthTokens).not.toHaveBeenCalled();
    expect(setAuthToken).not.toHaveBeenCalled();
  });

  it('unreadable stored text starts signed out and still reports hydrated', () => {
    localStorage.setItem('matwise-auth-storage', '{not json');
    const store = createAuthStore();
    expect(store.getState()).toMatchObject({ token: null, isHydrated: true });
  });

  it('reads the separately stored push token', () => {
    stored({ token: 'a1', expiresAt: EXPIRY });
    localStorage.setItem('@matwise:push_token', 'push-1');
    expect(createAuthStore().getState().pushToken).toBe('push-1');
  });
});

describe('what is written', () => {
  it('keeps the four session fields, with no refresh token in a web browser', () => {
    const store = createAuthStore();
    store.getState().setTokens('a1', 'r1', EXPIRY);
    store.getState().setLoading(true);

    expect(JSON.parse(localStorage.getItem('matwise-auth-storage')!).state).toEqual({
      token: 'a1',
      refreshToken: null,
      expiresAt: EXPIRY,
      isLoggingOut: false,
    });
  });
});
