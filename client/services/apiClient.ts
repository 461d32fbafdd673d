import { Config } from '@/constants/Config';
import { queryClient } from '@/lib/queryClient';
import {
  apiErrorFromNoResponse,
  apiErrorFromResponse,
  serverMessageOf,
} from '@/services/http/apiError';
import { emitSessionExpired, emitTokensRenewed, restartClientAt } from '@/services/sessionEvents';
import { isWebBrowser } from '@/utils/platform';

export { ApiError, isApiError, isNetworkFailure } from '@/services/http/apiError';

const REQUEST_TIMEOUT_MS = 30_000;
/** Renew before a request when the access token has less than this left. */
const RENEW_AHEAD_MS = 180_000;
/** Waits between the attempts of a proactive renewal. */
const PROACTIVE_RETRY_DELAYS_MS = [1_000, 2_000];
const REFRESH_PATH = '/api/auth/refresh';

const PUBLIC_PATHS = [
  '/api/auth/login',
  '/api/auth/signup',
  REFRESH_PATH,
  '/api/auth/forgot-password',
  '/api/auth/login/verify-mfa',
];

export function isPublicPath(path: string): boolean {
  return PUBLIC_PATHS.some((publicPath) => path.includes(publicPath));
}

// ---------------------------------------------------------------------------
// Token state. The session store persists its own copy and hands it back here
// at start-up. A web page holds no refresh token at all: it renews through the
// server's cookie, which every tab shares and which always carries the latest
// rotation (a copy held by one tab goes stale as soon as another tab renews,
// and the server takes a stale one for a stolen one and ends the session).

let accessToken: string | null = null;
let refreshToken: string | null = null;
let expiresAt: string | null = null;
let apiLanguage = 'fr';
let loggedOut = false;
let renewalInFlight: Promise<string> | null = null;
// Moves on at every sign-in and sign-out, so a renewal answer that arrives
// after either belongs to a session that is gone and is dropped.
let sessionGeneration = 0;

/** Sets the access token; null means the user signed out, so no renewal may start. */
export function setAuthToken(token: string | null): void {
  accessToken = token;
  if (token === null) {
    loggedOut = true;
    refreshToken = null;
    expiresAt = null;
    sessionGeneration += 1;
  }
}

/** New tokens from a sign-in, a second-factor check or a restored session. */
export function setAuthTokens(access: string | null, refresh: string | null | undefined, expiry: string | null): void {
  if (loggedOut || access !== accessToken) sessionGeneration += 1;
  loggedOut = false;
  accessToken = access;
  expiresAt = expiry;
  if (isWebBrowser()) {
    refreshToken = null;
    return;
  }
  // An answer may omit the refresh token (it also travels as a cookie); keep
  // the one already held rather than forgetting it.
  if (refresh || !refreshToken) refreshToken = refresh || null;
}

export function getAuthToken(): string | null {
  return accessToken;
}

export function getInMemoryRefreshToken(): string | null {
  return refreshToken;
}

export function setApiLanguage(language: string): void {
  apiLanguage = language;
}

export function getApiLanguage(): string {
  return apiLanguage;
}

// ---------------------------------------------------------------------------
// Renewal, one at a time.

/** A renewal that did not produce new tokens; `status` is absent when no answer came. */
export class TokenRenewalError extends Error {
  readonly status?: number;

  constructor(message: string, status?: number, options?: { cause?: unknown }) {
    super(message, options);
    this.name = 'TokenRenewalError';
    if (status !== undefined) this.status = status;
  }
}

// The session-expired alert is the sign-in screen's to show: the restart
// reloads the page, so an alert drawn here would be wiped at once.
function endSessionAfterRefusal(): void {
  loggedOut = true;
  accessToken = null;
  emitSessionExpired();
  queryClient.clear();
  restartClientAt('/login');
}

async function sendRenewal(): Promise<string> {
  const generation = sessionGeneration;
  const headers: Record<string, string> = { 'Content-Type': 'application/json' };
  if (refreshToken && !isWebBrowser()) headers.Authorization = `Bearer ${refreshToken}`;

  let status: number | undefined;
  try {
    // A plain request: no time-out, no `lang`, and never through the response
    // step, so a refused renewal cannot trigger another renewal.
    const response = await fetch(`${Config.apiBaseUrl}${REFRESH_PATH}`, {
      method: 'POST',
      headers,
      body: '{}',
      credentials: 'include',
    });
    status = response.status;
    const body = await readBody(response);
    if (generation !== sessionGeneration) {
      // Signed out or signed in afresh meanwhile: neither a refusal nor new
      // tokens of the old session may touch the current one.
      throw new TokenRenewalError('Session changed during renewal', status);
    }
    if (!response.ok) {
      throw new TokenRenewalError(serverMessageOf(body) ?? `Request failed with status ${status}`, status);
    }
    const answer = (body ?? {}) as { access_token?: unknown; token?: unknown; refresh_token?: unknown; expires_at?: unknown };
    const newAccess = typeof answer.access_token === 'string' ? answer.access_token : answer.token;
    if (typeof newAccess !== 'string' || !newAccess) {
      throw new TokenRenewalError('Invalid refresh response', status);
    }
    const newRefresh = typeof answer.refresh_token === 'string' ? answer.refresh_token : null;
    const newExpiry = typeof answer.expires_at === 'string' ? answer.expires_at : null;

    accessToken = newAccess;
    if (newRefresh && !isWebBrowser()) refreshToken = newRefresh;
    expiresAt = newExpiry;
    emitTokensRenewed({ accessToken: newAccess, refreshToken: newRefresh, expiresAt: newExpiry });
    return newAccess;
  } catch (cause) {
    const error =
      cause instanceof TokenRenewalError
        ? cause
        : new TokenRenewalError(cause instanceof Error ? cause.message : 'Network Error', status, { cause });
    if (generation !== sessionGeneration) {
      // Nothing to end or retry: the session this renewal served is over.
    } else if (error.status === 401 || error.status === 403) {
      endSessionAfterRefusal();
    } else {
      console.warn(`[Token] Refresh failed (status=${error.status ?? 'none'}), will retry`);
    }
    throw error;
  }
}

/**
 * Renews the access token. Every caller that asks while a renewal is under way
 * shares that renewal's outcome, so the server sees one renewal and one
 * rotation of the refresh token.
 */
export function renewAccessToken(): Promise<string> {
  if (loggedOut) return Promise.reject(new TokenRenewalError('Already logged out'));
  if (renewalInFlight) return renewalInFlight;
  if (!accessToken && !refreshToken) return Promise.reject(new TokenRenewalError('No active session to refresh'));
  renewalInFlight = sendRenewal().finally(() => {
    renewalInFlight = null;
  });
  return renewalInFlight;
}

function expiresSoon(): boolean {
  if (!expiresAt) return false;
  const expiry = Date.parse(expiresAt);
  return !Number.isNaN(expiry) && expiry - Date.now() < RENEW_AHEAD_MS;
}

function wait(ms: number): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

async function renewAheadOfExpiry(): Promise<void> {
  for (let attempt = 0; ; attempt += 1) {
    try {
      await renewAccessToken();
      return;
    } catch {
      if (attempt >= PROACTIVE_RETRY_DELAYS_MS.length) break;
      await wait(PROACTIVE_RETRY_DELAYS_MS[attempt]);
    }
  }
  // The request still goes out; a 401 answer gets one more renewal.
  console.warn('[Token] Proactive refresh failed after retries');
}

// ---------------------------------------------------------------------------
// Requests.

export type QueryValue = string | number | boolean | null | undefined;
export type QueryParams = Record<string, QueryValue | readonly QueryValue[]>;

export interface RequestOptions {
  /** Query parameters; null and undefined values are left out, lists repeat the name. */
  params?: QueryParams;
  headers?: Record<string, string>;
  /** Cancels the request (for example the query cache's signal). */
  signal?: AbortSignal;
}

export interface ApiResponse<T = unknown> {
  status: number;
  /** The parsed JSON body; the raw text when it is not JSON; null when empty. */
  data: T;
  headers: Headers;
}

type Method = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';

interface PreparedRequest {
  method: Method;
  path: string;
  body?: unknown;
  options: RequestOptions;
  retried: boolean;
}

function buildUrl(path: string, params: QueryParams | undefined): string {
  const address = /^https?:\/\//i.test(path) ? path : `${Config.apiBaseUrl}${path.startsWith('/') ? '' : '/'}${path}`;
  const url = new URL(address);
  for (const [name, value] of Object.entries(params ?? {})) {
    const values = Array.isArray(value) ? value : [value];
    for (const item of values) {
      if (item !== null && item !== undefined) url.searchParams.append(name, String(item));
    }
  }
  url.searchParams.set('lang', apiLanguage);
  return url.toString();
}

function encodeBody(body: unknown, headers: Headers): BodyInit | undefined {
  if (body === undefined) return undefined;
  if (typeof FormData !== 'undefined' && body instanceof FormData) {
    // The browser writes the multipart type with its boundary itself.
    headers.delete('Content-Type');
    return body;
  }
  return JSON.stringify(body);
}

async function readBody(response: Response): Promise<unknown> {
  const text = await response.text();
  if (!text) return null;
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}

async function send<T>(request: PreparedRequest): Promise<ApiResponse<T>> {
  const { method, path, options } = request;
  const isPublic = isPublicPath(path);

  const headers = new Headers({ 'Content-Type': 'application/json', ...options.headers });
  let sentWith: string | null = null;
  if (!isPublic) {
    if (expiresSoon() && (accessToken || refreshToken) && !loggedOut) await renewAheadOfExpiry();
    sentWith = accessToken;
    if (accessToken) headers.set('Authorization', `Bearer ${accessToken}`);
  }
  const url = buildUrl(path, options.params);
  const body = encodeBody(request.body, headers);

  // One controller for both the time-out and the caller's cancellation
  // (AbortSignal.any is missing from the older web views we run in).
  const controller = new AbortController();
  let timedOut = false;
  const timer = setTimeout(() => {
    timedOut = true;
    controller.abort();
  }, REQUEST_TIMEOUT_MS);
  const cancel = () => controller.abort(options.signal?.reason);
  if (options.signal?.aborted) cancel();
  else options.signal?.addEventListener('abort', cancel, { once: true });

  let response: Response;
  let data: unknown;
  try {
    response = await fetch(url, { method, headers, body, credentials: 'include', signal: controller.signal });
    data = await readBody(response);
  } catch (cause) {
    // The caller's own cancellation is not a failure to report.
    if (options.signal?.aborted && !timedOut) throw options.signal.reason ?? cause;
    if (timedOut) throw apiErrorFromNoResponse(`timeout of ${REQUEST_TIMEOUT_MS}ms exceeded`, cause);
    throw apiErrorFromNoResponse('Network Error', cause);
  } finally {
    clearTimeout(timer);
    options.signal?.removeEventListener('abort', cancel);
  }

  if (response.ok) return { status: response.status, data: data as T, headers: response.headers };

  if (
    response.status === 401 &&
    !request.retried &&
    (accessToken || refreshToken) &&
    !isPublic &&
    !path.includes(REFRESH_PATH)
  ) {
    // A renewal that ended while this call was out already gave the token to
    // retry with; renewing again would only rotate the refresh token twice.
    // A renewal failure rejects the call as it is: it says more than a 401 would.
    if (!renewalInFlight && accessToken && accessToken !== sentWith && !loggedOut) {
      return send<T>({ ...request, retried: true });
    }
    await renewAccessToken();
    return send<T>({ ...request, retried: true });
  }

  throw apiErrorFromResponse(response.status, data);
}

function request<T>(method: Method, path: string, body: unknown, options: RequestOptions = {}): Promise<ApiResponse<T>> {
  return send<T>({ method, path, body, options, retried: false });
}

/**
 * The one way to call the back end. Paths are relative to the API base
 * address; bodies are sent as JSON unless they are FormData. Failures reject
 * with ApiError (or, when a needed renewal fails, with TokenRenewalError).
 */
export const apiClient = {
  get: <T = unknown>(path: string, options?: RequestOptions) => request<T>('GET', path, undefined, options),
  delete: <T = unknown>(path: string, options?: RequestOptions & { body?: unknown }) =>
    request<T>('DELETE', path, options?.body, options),
  post: <T = unknown>(path: string, body?: unknown, options?: RequestOptions) => request<T>('POST', path, body, options),
  put: <T = unknown>(path: string, body?: unknown, options?: RequestOptions) => request<T>('PUT', path, body, options),
  patch: <T = unknown>(path: string, body?: unknown, options?: RequestOptions) => request<T>('PATCH', path, body, options),
};

export default apiClient;
