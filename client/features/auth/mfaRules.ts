import { translateRateLimitMessage } from '@/utils/errorMessages';

/** The text for a failed code check: the lockout text for 429, else the server's message, else the screen's own. */
export function mfaFailureText(error: unknown, fallback: string): string {
  const { status, message } = (error ?? {}) as { status?: unknown; message?: unknown };
  if (status === 429) return translateRateLimitMessage(typeof message === 'string' ? message : undefined);
  return typeof message === 'string' && message ? message : fallback;
}

/** Whether a refused change blames the current password rather than the code. */
export function isWrongPassword(error: unknown): boolean {
  return (error as { code?: unknown } | null)?.code === 'invalid_password';
}
