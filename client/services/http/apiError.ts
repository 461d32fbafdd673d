import { getFriendlyErrorMessage } from '@/utils/errorMessages';

/** The one shape every failed API call is rejected with. */
export class ApiError extends Error {
  readonly status: number;
  // Declared, not initialised: a record without field details or an error
  // code has no such member at all.
  declare readonly errors?: unknown;
  declare readonly code?: string;
  /**
   * True when no answer arrived (time-out, network failure). Such a failure
   * still reports status 500, but nothing says the server did not act on the
   * request, so writes must not be repeated blindly. Non-enumerable so the
   * record keeps its four public fields.
   */
  declare readonly isNetworkError: boolean;

  constructor(
    message: string,
    status: number,
    details: { errors?: unknown; code?: string; isNetworkError?: boolean; cause?: unknown } = {},
  ) {
    super(message, details.cause === undefined ? undefined : { cause: details.cause });
    this.status = status;
    if (details.errors !== undefined) (this as { errors?: unknown }).errors = details.errors;
    if (details.code !== undefined) (this as { code?: string }).code = details.code;
    Object.defineProperty(this, 'isNetworkError', {
      value: details.isNetworkError === true,
      enumerable: false,
    });
  }
}

// On the prototype, so an own copy does not show among the record's fields.
ApiError.prototype.name = 'ApiError';

export function isApiError(error: unknown): error is ApiError {
  return error instanceof ApiError;
}

/** True only for an error record built from a failure that never got an answer. */
export function isNetworkFailure(error: unknown): boolean {
  return isApiError(error) && error.isNetworkError;
}

interface ErrorBody {
  message?: unknown;
  error?: unknown;
  errors?: unknown;
}

function asErrorBody(body: unknown): ErrorBody {
  return body !== null && typeof body === 'object' ? (body as ErrorBody) : {};
}

/** The server's own text: `message`, else `error` as text, else `error.message`. */
export function serverMessageOf(body: unknown): string | undefined {
  const { message, error } = asErrorBody(body);
  if (typeof message === 'string' && message) return message;
  if (typeof error === 'string' && error) return error;
  if (error !== null && typeof error === 'object') {
    const nested = (error as { message?: unknown }).message;
    if (typeof nested === 'string' && nested) return nested;
  }
  return undefined;
}

/** Turns an answered failure into the error record. */
export function apiErrorFromResponse(status: number, body: unknown): ApiError {
  const { error, errors } = asErrorBody(body);
  let code: string | undefined;
  if (error !== null && typeof error === 'object') {
    const value = (error as { code?: unknown }).code;
    if (typeof value === 'string') code = value;
  }
  const message = getFriendlyErrorMessage(serverMessageOf(body), `Request failed with status ${status}`, status);
  return new ApiError(message, status, { errors, code });
}

/**
 * Turns a failure without an answer into the error record: status 500, and a
 * message chosen from the client's own error text (time-out or network).
 */
export function apiErrorFromNoResponse(errorText: string, cause?: unknown): ApiError {
  return new ApiError(getFriendlyErrorMessage(undefined, errorText, undefined), 500, {
    isNetworkError: true,
    cause,
  });
}
