import { isApiError } from '@/services/http/apiError';

/** The error record's message, when the server gave one. */
export const messageOf = (error: unknown): string | undefined =>
  isApiError(error) && error.message ? error.message : undefined;

/** A refusal for want of a subscription: the server's code, or a message that says so. */
export function needsSubscription(error: unknown): boolean {
  if (!isApiError(error)) return false;
  if (error.status === 403 && error.code === 'subscription_required') return true;
  return /subscription/i.test(error.message ?? '');
}
