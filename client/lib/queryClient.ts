import { QueryClient, type QueryClientConfig } from '@tanstack/react-query';
import { isNetworkFailure } from '@/services/http/apiError';

const STALE_TIME_MS = 180_000;
const GC_TIME_MS = 600_000;
const MAX_QUERY_RETRIES = 3;
const MAX_MUTATION_RETRIES = 2;
// Retrying these cannot help: the caller must sign in again or lacks the right.
const FINAL_QUERY_STATUSES = new Set([401, 403, 404]);

function statusOf(error: unknown): number | undefined {
  const status = (error as { status?: unknown } | null)?.status;
  return typeof status === 'number' ? status : undefined;
}

/** `retries` is how many retries were already made; an error without a status is retried. */
export function shouldRetryQuery(retries: number, error: unknown): boolean {
  if (retries >= MAX_QUERY_RETRIES) return false;
  const status = statusOf(error);
  return status === undefined || !FINAL_QUERY_STATUSES.has(status);
}

/** 1 s, 2 s, 4 s… capped at 30 s. */
export function retryDelay(retries: number): number {
  return Math.min(1000 * 2 ** retries, 30_000);
}

/**
 * A write is repeated only when the server itself answered 5xx. After a
 * time-out or a lost connection it may well have been carried out (a payment,
 * an order), so repeating it could do it twice.
 */
export function shouldRetryMutation(retries: number, error: unknown): boolean {
  if (retries >= MAX_MUTATION_RETRIES || isNetworkFailure(error)) return false;
  const status = statusOf(error);
  return status !== undefined && status >= 500;
}

export const queryClientConfig: QueryClientConfig = {
  defaultOptions: {
    queries: {
      staleTime: STALE_TIME_MS,
      gcTime: GC_TIME_MS,
      retry: shouldRetryQuery,
      retryDelay,
      refetchOnWindowFocus: true,
      refetchOnReconnect: true,
    },
    mutations: {
      retry: shouldRetryMutation,
      retryDelay,
    },
  },
};

export function createQueryClient(): QueryClient {
  return new QueryClient(queryClientConfig);
}

/** The one cache of server data; emptied on sign-out and when the session expires. */
export const queryClient = createQueryClient();
