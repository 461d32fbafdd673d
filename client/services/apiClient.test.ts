import { Config } from '@/constants/Config';
import i18n from '@/lib/i18n';
import { queryClient } from '@/lib/queryClient';
import enErrors from '@/locales/en/errors.json';
import {
  ApiError,
  apiClient,
  getAuthToken,
  getInMemoryRefreshToken,
  isNetworkFailure,
  renewAccessToken,
  setApiLanguage,
  setAuthToken,
  setAuthTokens,
  TokenRenewalError,
} from './apiClient';
import { setRestartHandler, subscribeToSession } from './sessionEvents';

// ---------------------------------------------------------------------------
// A scripted server: every call is recorded, the handler decides the answer.

interface Call {
  url: URL;
  method: string;
  headers: Headers;
  body: unknown;
  credentials?: RequestCredentials;
}

type Answer = { status: number; body?: unknown; statusText?: string };
type Handler = (call: Call, init: RequestInit) => Answer | Promise<Answer>;

let calls: Call[];

function respond({ status, body, statusText = '' }: Answer): Response {
  const text = body === undefined ? '' : JSON.stringify(body);
  // Only what the client reads; avoids the stream machinery of a real Response.
  return {
    ok: status >= 200 && status < 300,
    status,
    statusText,
    headers: new Headers(),
    text: async () => text,
  } as Response;
}

function serve(handler: Handler): void {
  vi.stubGlobal(
    'fetch',
    vi.fn(async (input: string, init: RequestInit = {}) => {
      const call: Call = {
        url: new URL(input),
        method: init.method ?? 'GET',
        headers: new Headers(init.headers),
        body: typeof init.body === 'string' ? JSON.parse(init.body) : init.body,
        credentials: init.credentials,
      };
      calls.push(call);
      return respond(await handler(call, init));
    }),
  );
}

const isRefresh = (call: Call) => call.url.pathname === '/api/auth/refresh';
const refreshCalls = () => calls.filter(isRefresh);
const bearerOf = (call: Call) => call.headers.get('Authorization');

const renewed = { access_token: 'access-2', refresh_token: 'refresh-2', expires_at: '2025-03-01T11:00:00.000Z' };

/** Answers the renewal with new tokens and every other call with 200 { data: path }. */
const happyServer: Handler = (call) =>
  isRefresh(call) ? { status: 200, body: renewed } : { status: 200, body: { data: call.url.pathname } };

function expiryIn(ms: number): string {
  return new Date(Date.now() + ms).toISOString();
}

async function settle(): Promise<void> {
  for (let i = 0; i < 20; i += 1) await Promise.resolve();
}

let expirations: number;
let unsubscribeExpiry: () => void;
let restarts: string[];

beforeAll(async () => {
  i18n.addResourceBundle('en', 'errors', enErrors, true, true);
  await i18n.changeLanguage('en');
});

beforeEach(() => {
  vi.useFakeTimers({ now: new Date('2025-03-01T10:00:00Z'), toFake: ['setTimeout', 'clearTimeout', 'Date'] });
  calls = [];
  expirations = 0;
  restarts = [];
  unsubscribeExpiry = subscribeToSession({ onSessionExpired: () => (expirations += 1) });
  setRestartHandler((path) => restarts.push(path));
  setApiLanguage('en');
  // The desktop program holds its refresh token; a web page renews through the cookie (see below).
  vi.stubGlobal('__MATWISE_INTERNALS__', {});
  setAuthTokens('access-1', 'refresh-1', expiryIn(3_600_000));
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  unsubscribeExpiry();
  setRestartHandler(null);
});

describe('request step', () => {
  it('sends private calls to the base address with the bearer token, lang, JSON and credentials', async () => {
    serve(happyServer);

    const response = await apiClient.post(
      '/api/classes/7/enrol',
      { note: 'hi' },
      { params: { page: 2, skip: undefined, ids: [1, 2] }, headers: { 'X-Trace': 'abc' } },
    );

    expect(response.status).toBe(200);
    expect(response.data).toEqual({ data: '/api/classes/7/enrol' });
    const [call] = calls;
    expect(call.url.origin).toBe(new URL(Config.apiBaseUrl).origin);
    expect(call.method).toBe('POST');
    expect(call.body).toEqual({ note: 'hi' });
    expect(call.credentials).toBe('include');
    expect(call.url.searchParams.get('lang')).toBe('en');
    expect(call.url.searchParams.get('page')).toBe('2');
    expect(call.url.searchParams.has('skip')).toBe(false);
    expect(call.url.searchParams.getAll('ids')).toEqual(['1', '2']);
    expect(call.headers.get('Content-Type')).toBe('application/json');
    expect(call.headers.get('X-Trace')).toBe('abc');
    expect(bearerOf(call)).toBe('Bearer access-1');
  });

  it('keeps the bearer token off public calls but still sends lang, and never renews for them', async () => {
    setAuthTokens('access-1', 'refresh-1', expiryIn(10_000));
    serve(happyServer);

    await apiClient.post('/api/auth/login', { login: 'a@b.c', password: 'x' });

    expect(calls).toHaveLength(1);
    expect(bearerOf(calls[0])).toBeNull();
    expect(calls[0].url.searchParams.get('lang')).toBe('en');
  });

  it('lets the browser set the multipart type of form bodies', async () => {
    serve(happyServer);
    const form = new FormData();
    form.append('file', 'x');

    await apiClient.post('/api/imports', form);

    expect(calls[0].body).toBe(form);
    expect(calls[0].headers.has('Content-Type')).toBe(false);
  });
});

describe('renewal ahead of expiry', () => {
  it.each([
    ['179 s ahead renews first', 179_000, true],
    ['181 s ahead does not', 181_000, false],
    ['already expired renews first', -5_000, true],
  ])('%s', async (_name, aheadMs, renews) => {
    setAuthTokens('access-1', 'refresh-1', expiryIn(aheadMs));
    serve(happyServer);

    await apiClient.get('/api/users/me');

    if (renews) {
      expect(calls.map((call) => call.url.pathname)).toEqual(['/api/auth/refresh', '/api/users/me']);
      expect(bearerOf(calls[0])).toBe('Bearer refresh-1');
      expect(calls[0].url.searchParams.has('lang')).toBe(false);
      expect(bearerOf(calls[1])).toBe('Bearer access-2');
    } else {
      expect(calls.map((call) => call.url.pathname)).toEqual(['/api/users/me']);
    }
  });

  it('shares one renewal among ten requests and hands the new tokens to the session once', async () => {
    setAuthTokens('access-1', 'refresh-1', expiryIn(60_000));
    serve(happyServer);
    const onTokensRenewed = vi.fn();
    const unsubscribe = subscribeToSession({ onTokensRenewed });

    await Promise.all(Array.from({ length: 10 }, (_, i) => apiClient.get(`/api/classes/${i}`)));
    unsubscribe();

    expect(refreshCalls()).toHaveLength(1);
    expect(calls.filter((call) => !isRefresh(call)).map(bearerOf)).toEqual(Array(10).fill('Bearer access-2'));
    expect(onTokensRenewed).toHaveBeenCalledTimes(1);
    expect(onTokensRenewed).toHaveBeenCalledWith({
      accessToken: 'access-2',
      refreshToken: 'refresh-2',
      expiresAt: renewed.expires_at,
    });
    expect(getInMemoryRefreshToken()).toBe('refresh-2');
  });

  it('tries three times, 1 s and 2 s apart, then sends the request with the old token', async () => {
    setAuthTokens('access-1', 'refresh-1', expiryIn(60_000));
    serve((call) => (isRefresh(call) ? { status: 503 } : { status: 200, body: {} }));

    const pending = apiClient.get('/api/users/me');
    await settle();
    expect(refreshCalls()).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(999);
    expect(refreshCalls()).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(refreshCalls()).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(2_000);
    await pending;

    expect(refreshCalls()).toHaveLength(3);
    expect(bearerOf(calls[3])).toBe('Bearer access-1');
    expect(console.warn).toHaveBeenCalledWith('[Token] Refresh failed (status=503), will retry');
    expect(console.warn).toHaveBeenCalledWith('[Token] Proactive refresh failed after retries');
    // A failure other than a refusal keeps the session.
    expect(expirations).toBe(0);
    expect(getAuthToken()).toBe('access-1');
  });
});

describe('response step after a 401', () => {
  it.each([
    ['the retry succeeds', 200],
    ['the retry is refused again', 401],
  ])('renews once and retries once: %s', async (_name, retryStatus) => {
    serve((call) => {
      if (isRefresh(call)) return { status: 200, body: renewed };
      return bearerOf(call) === 'Bearer access-1' ? { status: 401 } : { status: retryStatus, body: { data: 'me' } };
    });

    const outcome = apiClient.get('/api/users/me').then(
      (response) => response.data,
      (error: unknown) => error,
    );
    const result = await outcome;

    expect(calls.map((call) => [call.url.pathname, bearerOf(call)])).toEqual([
      ['/api/users/me', 'Bearer access-1'],
      ['/api/auth/refresh', 'Bearer refresh-1'],
      ['/api/users/me', 'Bearer access-2'],
    ]);
    if (retryStatus === 200) {
      expect(result).toEqual({ data: 'me' });
    } else {
      expect(result).toBeInstanceOf(ApiError);
      expect(result).toMatchObject({ status: 401, message: 'Session expired. Please log in again.' });
    }
  });

  it('retries with the new token, without renewing again, when a 401 lands after a renewal it did not wait for', async () => {
    let answerSecond!: () => void;
    serve((call) => {
      if (isRefresh(call)) return { status: 200, body: renewed };
      if (bearerOf(call) !== 'Bearer access-1') return { status: 200, body: { data: call.url.pathname } };
      if (call.url.pathname === '/api/classes/2') {
        return new Promise<Answer>((resolve) => {
          answerSecond = () => resolve({ status: 401 });
        });
      }
      return { status: 401 };
    });

    const second = apiClient.get('/api/classes/2');
    await settle();
    await apiClient.get('/api/classes/1');
    answerSecond();
    await expect(second).resolves.toMatchObject({ data: { data: '/api/classes/2' } });

    expect(refreshCalls()).toHaveLength(1);
    expect(calls.at(-1)?.headers.get('Authorization')).toBe('Bearer access-2');
  });

  it('never renews after a 401 to the sign-in endpoint', async () => {
    serve(() => ({ status: 401, body: { message: 'Wrong password' } }));

    await expect(apiClient.post('/api/auth/login', {})).rejects.toMatchObject({ status: 401, message: 'Wrong password' });
    expect(calls).toHaveLength(1);
  });

  it('ends the session once when the renewal is refused, whatever the number of waiting calls', async () => {
    let refuse!: () => void;
    const refusal = new Promise<Answer>((resolve) => {
      refuse = () => resolve({ status: 403 });
    });
    serve((call) => (isRefresh(call) ? refusal : { status: 401 }));
    const onSessionExpired = vi.fn();
    const unsubscribe = subscribeToSession({ onSessionExpired });
    queryClient.setQueryData(['classes'], ['cached']);

    const outcomes = Promise.allSettled([1, 2, 3].map((id) => apiClient.get(`/api/classes/${id}`)));
    await settle();
    expect(refreshCalls()).toHaveLength(1);
    refuse();
    const results = await outcomes;
    unsubscribe();

    const reasons = results.map((result) => (result.status === 'rejected' ? result.reason : result));
    expect(reasons[0]).toBeInstanceOf(TokenRenewalError);
    expect(reasons[0]).toMatchObject({ status: 403 });
    expect(reasons.every((reason) => reason === reasons[0])).toBe(true);
    expect(refreshCalls()).toHaveLength(1);
    expect(onSessionExpired).toHaveBeenCalledTimes(1);
    expect(queryClient.getQueryData(['classes'])).toBeUndefined();
    expect(restarts).toEqual(['/login']);
    expect(getAuthToken()).toBeNull();
    await expect(renewAccessToken()).rejects.toThrow('Already logged out');
  });
});

describe('after sign-out', () => {
  it('sends private calls without a token and never starts a renewal', async () => {
    setAuthTokens('access-1', 'refresh-1', expiryIn(60_000));
    setAuthToken(null);
    serve(() => ({ status: 401 }));

    await expect(apiClient.get('/api/users/me')).rejects.toMatchObject({ status: 401 });

    expect(calls).toHaveLength(1);
    expect(bearerOf(calls[0])).toBeNull();
    await expect(renewAccessToken()).rejects.toThrow('Already logged out');
    expect(refreshCalls()).toHaveLength(0);
  });

  it('keeps the refresh token when a renewed sign-in answer gives none, but forgets it at sign-out', () => {
    setAuthTokens('access-8', '', expiryIn(3_600_000));
    expect(getInMemoryRefreshToken()).toBe('refresh-1');

    setAuthToken(null);
    setAuthTokens('access-9', '', expiryIn(3_600_000));

    expect(getAuthToken()).toBe('access-9');
    expect(getInMemoryRefreshToken()).toBeNull();
  });

  it('drops the answer of a renewal that was under way when the user signed out', async () => {
    let answer!: () => void;
    serve((call) =>
      isRefresh(call)
        ? new Promise<Answer>((resolve) => {
            answer = () => resolve({ status: 200, body: renewed });
          })
        : { status: 200, body: {} },
    );
    const onTokensRenewed = vi.fn();
    const unsubscribe = subscribeToSession({ onTokensRenewed });

    const renewal = renewAccessToken().catch((error: unknown) => error);
    await settle();
    setAuthToken(null);
    answer();
    const outcome = await renewal;
    unsubscribe();

    expect(outcome).toBeInstanceOf(TokenRenewalError);
    expect(onTokensRenewed).not.toHaveBeenCalled();
    expect(getAuthToken()).toBeNull();
    expect(expirations).toBe(0);
    expect(restarts).toEqual([]);
  });
});

describe('in a web browser', () => {
  it('neither keeps nor sends a refresh token: the renewal rides on the shared cookie', async () => {
    vi.stubGlobal('__MATWISE_INTERNALS__', undefined);
    setAuthTokens('access-1', 'refresh-1', expiryIn(60_000));
    serve(happyServer);

    await apiClient.get('/api/users/me');

    expect(getInMemoryRefreshToken()).toBeNull();
    expect(refreshCalls()).toHaveLength(1);
    expect(bearerOf(refreshCalls()[0])).toBeNull();
    expect(refreshCalls()[0].credentials).toBe('include');
    expect(getInMemoryRefreshToken()).toBeNull();
    expect(bearerOf(calls[1])).toBe('Bearer access-2');
  });
});

describe('error record', () => {
  it.each([
    [
      'error object with a code',
      403,
      { error: { code: 'subscription_required', message: 'A subscription is required' } },
      { status: 403, code: 'subscription_required', message: 'A subscription is required' },
    ],
    ['error as text', 400, { error: 'Email is invalid' }, { status: 400, message: 'Email is invalid' }],
    [
      'technical message',
      500,
      { message: 'Request failed with status 500' },
      { status: 500, message: 'A technical error occurred. Please try again later.' },
    ],
    [
      'field details',
      422,
      { message: 'Invalid fields', errors: { email: ['taken'] } },
      { status: 422, message: 'Invalid fields', errors: { email: ['taken'] } },
    ],
    ['no body', 404, undefined, { status: 404, message: 'The requested item does not exist or is no longer available.' }],
  ])('%s', async (_name, status, body, expected) => {
    serve(() => ({ status, body }));

    const error = await apiClient.get('/api/classes/1').catch((e: unknown) => e);

    expect(error).toBeInstanceOf(ApiError);
    expect({ ...(error as ApiError), message: (error as ApiError).message }).toEqual(expected);
    expect(isNetworkFailure(error)).toBe(false);
  });

  it.each([
    [
      'no answer within 30 s',
      (_call: Call, init: RequestInit) =>
        new Promise<Answer>((_resolve, reject) => {
          init.signal?.addEventListener('abort', () => reject(new DOMException('aborted', 'AbortError')));
        }),
      'The request took too long. Please try again.',
    ],
    [
      'no network',
      () => Promise.reject(new TypeError('Failed to fetch')),
      'Unable to connect to the server. Check your internet connection.',
    ],
  ])('%s gives status 500, marked as a failure without an answer', async (_name, handler, message) => {
    serve(handler);

    const outcome = apiClient.post('/api/payments', {}).catch((e: unknown) => e);
    await vi.advanceTimersByTimeAsync(30_000);
    const error = await outcome;

    expect(error).toMatchObject({ status: 500, message });
    expect(isNetworkFailure(error)).toBe(true);
    expect(Object.keys(error as object)).not.toContain('isNetworkError');
  });
});
