import i18n from '@/lib/i18n';

// Texts produced by the HTTP layer rather than written for people.
const TECHNICAL_WHOLE = [/^request failed with status \d+$/i, /^network error$/i, /^timeout of \d+ms exceeded$/i];
const TECHNICAL_PARTS = ['econnrefused', 'err_network', 'etimedout'];

export function isTechnicalMessage(text: string | null | undefined): boolean {
  if (typeof text !== 'string' || text.trim() === '') return true;
  if (TECHNICAL_WHOLE.some((pattern) => pattern.test(text))) return true;
  const lower = text.toLowerCase();
  return TECHNICAL_PARTS.some((part) => lower.includes(part));
}

function hasStatus(status: number | null | undefined): status is number {
  return typeof status === 'number' && Number.isFinite(status) && status > 0;
}

function usableServerMessage(serverMessage: unknown): serverMessage is string {
  return typeof serverMessage === 'string' && !isTechnicalMessage(serverMessage);
}

export function getMessageForStatusCode(status: number): string {
  const key = `errors:http.${status}`;
  return i18n.exists(key) ? i18n.t(key) : i18n.t('errors:http.default');
}

/**
 * The text to show for a failed call: the server's own message when it was
 * written for people, else a text for the status, else one for the kind of
 * failure the client saw (no network, time-out).
 */
export function getFriendlyErrorMessage(
  serverMessage?: string | null,
  errorText?: string | null,
  status?: number | null,
): string {
  if (usableServerMessage(serverMessage)) return serverMessage;
  if (hasStatus(status)) return getMessageForStatusCode(status);
  const text = (errorText ?? '').toLowerCase();
  if (text.includes('network')) return i18n.t('errors:http.network');
  if (text.includes('timeout')) return i18n.t('errors:http.timeout');
  return i18n.t('errors:http.network');
}

export type ErrorContext = 'joinAcademy' | 'login' | 'signup' | 'payment';

/** As getFriendlyErrorMessage, with texts that fit the action for the statuses it knows. */
export function getFriendlyErrorMessageWithContext(
  context: ErrorContext,
  serverMessage?: string | null,
  errorText?: string | null,
  status?: number | null,
): string {
  if (usableServerMessage(serverMessage)) return serverMessage;
  if (hasStatus(status)) {
    const key = `errors:context.${context}.${status}`;
    if (i18n.exists(key)) return i18n.t(key);
  }
  return getFriendlyErrorMessage(serverMessage, errorText, status);
}

// The first "15m", "15m30s" or "2h" in the server's lockout message.
const LOCK_DURATION = /(\d+)m(?:\d+s)?|(\d+)h/;

/** Rewrites a lockout message (429 on sign-in, sign-up, second factor) in the interface language. */
export function translateRateLimitMessage(message: string | null | undefined): string {
  const match = LOCK_DURATION.exec(message ?? '');
  if (match) {
    const hours = match[2] === undefined ? 0 : Number(match[2]);
    if (hours > 0) return i18n.t('errors:rateLimit.hours', { hours });
    if (match[1] !== undefined) {
      const minutes = Number(match[1]);
      return i18n.t('errors:rateLimit.minutes', { count: minutes, minutes });
    }
  }
  return i18n.t('errors:rateLimit.default');
}
