import { apiClient } from '@/services/apiClient';
import { payloadOf } from '@/services/http/envelope';
import type {
  FederationLicense,
  FederationLicenseInput,
  SportProfile,
  SportProfileInput,
  TagDistribution,
  TechniqueStats,
} from './types';

// An empty body (or one without a list) reads as an empty list.
const listOf = async <T>(payload: Promise<unknown>): Promise<T[]> => {
  const value = await payload;
  return Array.isArray(value) ? (value as T[]) : [];
};

const slugPath = (slug: string) => encodeURIComponent(slug);

/** The statistics path of a user, inside one academy or across all of them. */
const statsPath = (userId: number, academyId: number | null | undefined, what: string) =>
  academyId ? `/api/users/${userId}/stats/academies/${academyId}/${what}` : `/api/users/${userId}/stats/${what}`;

export const sportProfilesApi = {
  getUserSportProfiles: (userId: number) =>
    listOf<SportProfile>(payloadOf(apiClient.get(`/api/users/${userId}/sport-profiles`))),
  updateUserSportProfile: (userId: number, sportSlug: string, data: SportProfileInput) =>
    payloadOf<SportProfile>(apiClient.put(`/api/users/${userId}/sport-profiles/${slugPath(sportSlug)}`, data)),
};

export const fighterProfileApi = {
  getUserTagStats: (userId: number, academyId?: number | null) =>
    payloadOf<TagDistribution>(apiClient.get(statsPath(userId, academyId, 'relevance-tags'))),
  getUserMaterialsStats: (userId: number, academyId?: number | null) =>
    payloadOf<TechniqueStats>(apiClient.get(statsPath(userId, academyId, 'materials'))),
};

export const federationLicensesApi = {
  getLicenses: (userId: number) =>
    listOf<FederationLicense>(payloadOf(apiClient.get(`/api/users/${userId}/federation-licenses`))),
  upsertLicense: (userId: number, federationSlug: string, data: FederationLicenseInput) =>
    payloadOf<FederationLicense>(apiClient.put(`/api/users/${userId}/federation-licenses/${slugPath(federationSlug)}`, data)),
  deleteLicense: (userId: number, federationSlug: string) =>
    apiClient.delete(`/api/users/${userId}/federation-licenses/${slugPath(federationSlug)}`).then(() => undefined),
};
