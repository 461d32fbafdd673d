import { apiAddress } from '@/features/academies/pictures';
import { apiClient } from '@/services/apiClient';
import { dataOf, payloadOf } from '@/services/http/envelope';
import { uploadToPresignedUrl, type UploadSource } from '@/services/http/upload';
import { mapApiUserToUser, type User } from './types';

/** Changes to a user record, sent with the field names the server expects. */
export type UserChanges = Record<string, unknown>;

export interface PresignedPhoto {
  presignedUrl: string;
  fields?: Record<string, string>;
  photoId: number;
}

export interface EmailUpdateRequested {
  /** When the mailed code stops working (ISO date-time). */
  expires_at: string;
}

/** Some answers carry the record under `user`, others are the record itself. */
export function userOfAnswer(payload: unknown): User {
  const wrapped = (payload as { user?: unknown } | null)?.user;
  return mapApiUserToUser(wrapped && typeof wrapped === 'object' ? wrapped : payload);
}

const JPEG = 'image/jpeg';

export const usersApi = {
  getUserById: async (id: number) => mapApiUserToUser(await dataOf<unknown>(apiClient.get(`/api/users/${id}`))),
  updateUser: (id: number, changes: UserChanges) => payloadOf<User>(apiClient.patch(`/api/users/${id}`, changes)),
  getPresignedPhotoUrl: () => payloadOf<PresignedPhoto>(apiClient.post('/api/users/me/photo/presign', { contentType: JPEG })),
  // The storage takes a plain PUT whose address carries its own authorisation:
  // the form fields of a form-post storage have nothing to go into.
  uploadPhotoToStorage: (url: string, _fields: Record<string, string> | undefined, image: UploadSource) =>
    uploadToPresignedUrl(apiAddress(url), image),
  saveProfilePhoto: async (photoId: number) => userOfAnswer(await payloadOf<unknown>(apiClient.post('/api/users/me/photo', { photoId }))),
  deleteProfilePhoto: () => apiClient.delete('/api/users/me/photo').then(() => undefined),
  requestEmailUpdate: (userId: number, newEmail: string) =>
    payloadOf<EmailUpdateRequested>(apiClient.post(`/api/users/${userId}/email/update-request`, { new_email: newEmail })),
  confirmEmailUpdate: (userId: number, code: string) =>
    payloadOf<unknown>(apiClient.post(`/api/users/${userId}/email/confirm-update`, { code })),
  deleteMe: () => apiClient.delete('/api/users/me').then(() => undefined),
};
