import { apiAddress } from '@/features/academies/pictures';
import { mapApiUserToUser, type User } from '@/features/users/types';
import { apiClient } from '@/services/apiClient';
import { payloadOf } from '@/services/http/envelope';
import { uploadToPresignedUrl, type UploadSource } from '@/services/http/upload';
import { toMemberPage, type InactivePage, type Member, type MemberPage } from './types';

export interface MemberListParams {
  page?: number;
  limit?: number;
  q?: string;
  gender?: string;
  grades?: string;
  status?: string;
  birthYearRange?: string;
  orderBy?: string;
  orderDir?: string;
  role?: string;
}

/** The managed-member body; empty values are left out. */
export type ManagedMemberData = Record<string, unknown>;
/** The login-account body (`lastname` with a lower-case n, as the sign-up reads it). */
export type AccountData = Record<string, unknown>;

interface Presigned {
  presignedUrl: string;
  fields?: Record<string, string>;
  photoId: number;
}

const withoutEmpty = (params: object) =>
  Object.fromEntries(Object.entries(params).filter(([, value]) => value !== undefined && value !== null && value !== ''));

const base = (academyId: number, userId?: number) =>
  `/api/academies/${academyId}/users${userId === undefined ? '' : `/${userId}`}`;

const nothing = () => undefined;

export const membersApi = {
  getAcademyUsers: async (academyId: number, params: MemberListParams): Promise<MemberPage> => {
    const response = await apiClient.get(base(academyId), { params: withoutEmpty(params) });
    return toMemberPage(response.data, params);
  },
  getUserById: (id: number): Promise<User> => payloadOf<unknown>(apiClient.get(`/api/users/${id}`)).then(mapApiUserToUser),
  // Accounts with a login join the academy through its own endpoint: sign-up never takes a role or an academy.
  createUser: (academyId: number, data: AccountData) => payloadOf<Member>(apiClient.post(base(academyId), data)),
  updateUser: (id: number, data: AccountData) => payloadOf<Member>(apiClient.patch(`/api/users/${id}`, data)),
  validateUser: (academyId: number, userId: number) => apiClient.put(`${base(academyId, userId)}/validate`).then(nothing),
  blockUser: (academyId: number, userId: number) => apiClient.put(`${base(academyId, userId)}/block`).then(nothing),
  excludeUser: (academyId: number, userId: number) => apiClient.delete(base(academyId, userId)).then(nothing),
  promoteUserToProfessor: (academyId: number, userId: number) =>
    apiClient.put(`${base(academyId, userId)}/promote-to-professor`).then(nothing),
  demoteUserToStudent: (academyId: number, userId: number) =>
    apiClient.put(`${base(academyId, userId)}/demote-to-student`).then(nothing),
  assignOwnerRole: (academyId: number, userId: number) =>
    apiClient.post(`/api/academies/${academyId}/owners`, { userId }).then(nothing),
  removeOwnerRole: (academyId: number, userId: number) =>
    apiClient.post(`/api/academies/${academyId}/owners/remove`, { userId }).then(nothing),
  switchMainOwner: (academyId: number, newOwnerId: number) =>
    apiClient.put(`/api/academies/${academyId}/owners/switch-main`, { newOwnerId }).then(nothing),
  createManagedUser: (academyId: number, data: ManagedMemberData) =>
    payloadOf<Member>(apiClient.post(`${base(academyId)}/owner-managed`, data)),
  updateManagedUser: (academyId: number, userId: number, data: ManagedMemberData) =>
    payloadOf<Member>(apiClient.put(`${base(academyId, userId)}/owner-managed`, data)),
  deleteManagedUser: (academyId: number, userId: number) =>
    apiClient.delete(`${base(academyId, userId)}/owner-managed`).then(nothing),
  transferManagedAccount: (academyId: number, userId: number, email: string) =>
    payloadOf<unknown>(apiClient.post(`${base(academyId, userId)}/transfer-managed-account`, { email })),
  getManagedUserPresignedPhotoUrl: (academyId: number, userId: number) =>
    payloadOf<Presigned>(apiClient.post(`${base(academyId, userId)}/photo/presign`)),
  saveManagedUserProfilePhoto: (academyId: number, userId: number, photoId: number) =>
    payloadOf<{ user?: Member } & Member>(apiClient.post(`${base(academyId, userId)}/photo`, { photoId })).then(
      (payload) => payload.user ?? payload,
    ),
  deleteManagedUserProfilePhoto: (academyId: number, userId: number) =>
    apiClient.delete(`${base(academyId, userId)}/photo`).then(nothing),
  getInactiveUsers: (academyId: number, days = 30, page = 1, perPage = 20) =>
    apiClient
      .get(`${base(academyId)}/inactive`, { params: { days, page, per_page: perPage } })
      .then((response) => response.data as InactivePage),
};

/** The managed member's photo: a pre-signed upload, then the save that points the member at it. */
export async function uploadManagedMemberPhoto(academyId: number, userId: number, image: UploadSource): Promise<Member> {
  const presigned = await membersApi.getManagedUserPresignedPhotoUrl(academyId, userId);
  await uploadToPresignedUrl(apiAddress(presigned.presignedUrl), image);
  return membersApi.saveManagedUserProfilePhoto(academyId, userId, presigned.photoId);
}
