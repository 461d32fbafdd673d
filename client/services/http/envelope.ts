import type { ApiResponse } from '@/services/apiClient';

/**
 * The payload of a response body: its `data` member when that is truthy,
 * else the body itself.
 *
 * A `…Api` service is one line per operation:
 *
 *   export const classesApi = {
 *     getClass: (id: number) => payloadOf<ClassRecord>(apiClient.get(`/api/classes/${id}`)),
 *     updateClass: (id: number, changes: ClassChanges) =>
 *       payloadOf<ClassRecord>(apiClient.patch(`/api/classes/${id}`, changes)),
 *     listClasses: (academyId: number, params: { page?: number; per_page?: number }) =>
 *       payloadOf<ClassRecord[]>(apiClient.get(`/api/academies/${academyId}/classes`, { params })),
 *   };
 */
export function unwrapEnvelope<T>(body: unknown): T {
  const wrapped = (body as { data?: unknown } | null | undefined)?.data;
  return (wrapped || body) as T;
}

/** For the few endpoints whose payload is read from `data` only. */
export function unwrapData<T>(body: unknown): T {
  return (body as { data?: unknown } | null | undefined)?.data as T;
}

export async function payloadOf<T>(response: Promise<ApiResponse<unknown>>): Promise<T> {
  return unwrapEnvelope<T>((await response).data);
}

export async function dataOf<T>(response: Promise<ApiResponse<unknown>>): Promise<T> {
  return unwrapData<T>((await response).data);
}
