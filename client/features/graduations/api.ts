import { sportsApi } from '@/features/belts/api';
import { apiClient } from '@/services/apiClient';
import { payloadOf } from '@/services/http/envelope';
import type { Graduation, GraduationInput } from './types';

const path = (userId: number, segment: string | number) =>
  `/api/users/${userId}/graduations/${encodeURIComponent(String(segment))}`;

// After `graduations/` comes the sport's slug to read and create, the graduation's id to change or delete.
export const graduationsApi = {
  getSports: sportsApi.getSports,
  getGraduationsBySport: (userId: number, sportSlug: string) =>
    payloadOf<unknown>(apiClient.get(path(userId, sportSlug))).then((value) =>
      Array.isArray(value) ? (value as Graduation[]) : [],
    ),
  createGraduation: (userId: number, sportSlug: string, data: GraduationInput) =>
    payloadOf<Graduation>(apiClient.post(path(userId, sportSlug), data)),
  updateGraduation: (userId: number, graduationId: number, data: GraduationInput) =>
    payloadOf<Graduation>(apiClient.put(path(userId, graduationId), data)),
  deleteGraduation: (userId: number, graduationId: number) =>
    apiClient.delete(path(userId, graduationId)).then(() => undefined),
};
