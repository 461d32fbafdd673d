// Rules of the sign-in form, kept apart from the screen so they can be tested as tables.

// Deliberately loose: one "@", something before it, a dotted domain after it, no spaces.
const EMAIL_PATTERN = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

export function isValidEmail(email: string): boolean {
  return EMAIL_PATTERN.test(email.trim());
}

export type LoginErrorType = 'invalid_credentials' | 'network_error' | 'unknown';

/**
 * How a failed sign-in is reported to analytics. The shown text is
 * translated, so the server's answer decides first where there was one: a
 * refused password reads "Incorrect email or password", which names neither
 * "invalid" nor "credentials".
 */
export function loginErrorType(text: string, cause?: unknown): LoginErrorType {
  const { status, isNetworkError } = (cause ?? {}) as { status?: unknown; isNetworkError?: unknown };
  if (status === 401) return 'invalid_credentials';
  if (isNetworkError === true) return 'network_error';
  const lower = text.toLowerCase();
  if (['invalid', 'credentials', 'unauthorized'].some((word) => lower.includes(word))) return 'invalid_credentials';
  if (['network', 'timeout', 'fetch'].some((word) => lower.includes(word))) return 'network_error';
  return 'unknown';
}

/** The forgot-password address, carrying the e-mail typed so far. */
export function forgotPasswordPath(email: string): string {
  const typed = email.trim();
  return typed ? `/forgot-password?email=${encodeURIComponent(typed)}` : '/forgot-password';
}
