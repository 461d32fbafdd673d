import { apiClient } from '@/services/apiClient';
import { payloadOf } from '@/services/http/envelope';
import type { Federation, Grade, Sport } from './types';

// An empty body (or one without a list) reads as an empty list.
const listOf = async <T>(payload: Promise<unknown>): Promise<T[]> => {
  const value = await payload;
  return Array.isArray(value) ? (value as T[]) : [];
};

export const sportsApi = {
  getSports: () => listOf<Sport>(payloadOf(apiClient.get('/api/sports'))),
};

export const gradesApi = {
  getGradesBySport: (slug: string) =>
    listOf<Grade>(payloadOf(apiClient.get(`/api/sports/${encodeURIComponent(slug)}/grades`))),
};

export const federationsApi = {
  getFederations: () => listOf<Federation>(payloadOf(apiClient.get('/api/federations'))),
};
