import * as Sentry from '@sentry/react';
import type { Breadcrumb, BrowserOptions, ErrorEvent } from '@sentry/react';
import { Config } from '@/constants/Config';

export const CRASH_REPORT_RELEASE = 'Matwise@1.0.9';
export const FONT_FAILURE_MESSAGE = 'Font loading failed on web';

const FILTERED = '[Filtered]';

// Links that carry a secret in their query: e-mail links (verification,
// password reset, e-mail change, account transfer) and QR links (attendance,
// academy invitations). Their whole query goes, whatever the parameter names.
const SECRET_LINK_PATHS = [
  '/verify-email',
  '/reset-password',
  '/confirm-email-update',
  '/transfer-managed-account',
  '/mfa-verify',
  '/validate-attendance',
  '/join-academy',
  '/accept-invitation',
];

// Keys whose values are secrets wherever they appear (bodies, headers, extras, query parameters).
const SECRET_KEY = /token|password|passwd|secret|authorization|cookie|api[_-]?key|^(code|codes|otp|totp|mfa[_-]?code|backup[_-]?codes?|verification[_-]?code|join[_-]?code)$/i;

const URL_WITH_QUERY = /((?:https?:\/\/|matwise:\/\/)[^\s"'<>?#]*|(?<![\w/])\/[^\s"'<>?#]*)\?([^\s"'<>#]*)/g;
const BEARER = /\b(Bearer)\s+[A-Za-z0-9\-._~+/]+=*/gi;
const JWT = /\beyJ[A-Za-z0-9_-]+\.[A-Za-z0-9_-]+\.[A-Za-z0-9_-]+/g;

function isSecretKey(key: string): boolean {
  return SECRET_KEY.test(key);
}

// "https://host/join-academy" and the app's own "matwise://confirm-email-update"
// both end in the link's path once the scheme is set aside.
function isSecretLink(address: string): boolean {
  const path = address
    .replace(/[?#].*$/, '')
    .replace(/^[a-z][a-z0-9+.-]*:\/\//i, '/')
    .replace(/\/+$/, '');
  return SECRET_LINK_PATHS.some((linkPath) => path.endsWith(linkPath));
}

function scrubQuery(query: string): string {
  return query
    .split('&')
    .map((pair) => {
      const [name] = pair.split('=', 1);
      return pair.includes('=') && isSecretKey(decodeURIComponentSafe(name)) ? `${name}=${FILTERED}` : pair;
    })
    .join('&');
}

function decodeURIComponentSafe(text: string): string {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
}

/** Removes bearer tokens, signed tokens, secret query parameters and the queries of e-mail and QR links from free text. */
export function scrubText(text: string): string {
  return text
    .replace(URL_WITH_QUERY, (_match, address: string, query: string) =>
      isSecretLink(address) ? address : `${address}?${scrubQuery(query)}`,
    )
    .replace(BEARER, `$1 ${FILTERED}`)
    .replace(JWT, FILTERED);
}

function scrubValue(value: unknown, depth: number): unknown {
  if (typeof value === 'string') return scrubText(value);
  if (depth > 12 || value === null || typeof value !== 'object') return value;
  if (Array.isArray(value)) return value.map((item) => scrubValue(item, depth + 1));
  const result: Record<string, unknown> = {};
  for (const [key, item] of Object.entries(value)) {
    result[key] = isSecretKey(key) && item !== null && item !== undefined ? FILTERED : scrubValue(item, depth + 1);
  }
  return result;
}

type QueryString = NonNullable<NonNullable<ErrorEvent['request']>['query_string']>;

function scrubQueryString(query: QueryString, fromSecretLink: boolean): QueryString | undefined {
  if (fromSecretLink) return undefined;
  if (typeof query === 'string') return scrubQuery(query);
  if (Array.isArray(query)) return query.map(([name, value]) => [name, isSecretKey(name) ? FILTERED : value]);
  return scrubValue(query, 0) as QueryString;
}

/**
 * What leaves for the error-reporting service never holds a session token, a
 * second-factor or backup code, a password, nor the query of an e-mail or QR
 * link (they carry one-time secrets).
 */
export function scrubEvent<T extends ErrorEvent>(event: T): T {
  const { request, ...rest } = event;
  const scrubbed = scrubValue(rest, 0) as T;
  if (request) {
    const fromSecretLink = typeof request.url === 'string' && isSecretLink(request.url);
    const { query_string: query, ...requestRest } = request;
    const cleaned = scrubValue(requestRest, 0) as NonNullable<ErrorEvent['request']>;
    const cleanedQuery = query === undefined ? undefined : scrubQueryString(query, fromSecretLink);
    scrubbed.request = cleanedQuery === undefined ? cleaned : { ...cleaned, query_string: cleanedQuery };
  }
  return scrubbed;
}

export function scrubBreadcrumb(breadcrumb: Breadcrumb): Breadcrumb {
  return scrubValue(breadcrumb, 0) as Breadcrumb;
}

export function crashReporterOptions(dsn: string): BrowserOptions {
  return {
    dsn: dsn || undefined,
    enabled: dsn !== '',
    release: CRASH_REPORT_RELEASE,
    sampleRate: 1,
    // No performance traces, profiling or session replay: none of their integrations is added.
    // Sessions are not tracked automatically either.
    integrations: (defaults) => defaults.filter((integration) => integration.name !== 'BrowserSession'),
    // Personal data such as the client's address stays in the reports (the SDK's default).
    dataCollection: { userInfo: true },
    beforeSend: (event) => scrubEvent(event),
    beforeBreadcrumb: (breadcrumb) => scrubBreadcrumb(breadcrumb),
  };
}

let initialised = false;

/** Starts the reporter once; without a configured address it stays off and sends nothing. */
export function initCrashReporter(dsn: string = Config.sentryDsn): boolean {
  if (initialised) return false;
  initialised = true;
  Sentry.init(crashReporterOptions(dsn));
  return true;
}

/** Start-up warnings (such as a font that did not load) go to the reporter as warnings; start-up carries on. */
export function reportStartupWarning(message: string, detail: string): void {
  console.warn(message, detail);
  Sentry.captureMessage(message, { level: 'warning', extra: { error: detail } });
}

export function reportFontLoadFailure(detail: string): void {
  reportStartupWarning(FONT_FAILURE_MESSAGE, detail);
}

/** Wraps the root so drawing errors are reported as well as unhandled ones. */
export const CrashReportBoundary = Sentry.ErrorBoundary;
