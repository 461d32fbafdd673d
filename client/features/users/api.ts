import { apiClient } from '@/services/apiClient';
import { dataOf, payloadOf } from '@/services/http/envelope';
import { mapApiUserToUser, type User } from './types';

/** Changes to a user record, sent with the field names the server expects. */
export type UserChanges = Record<string, unknown>;

export const usersApi = {
  getUserById: async (id: number) => mapApiUserToUser(await dataOf<unknown>(apiClient.get(`/api/users/${id}`))),
  updateUser: (id: number, changes: UserChanges) => payloadOf<User>(apiClient.patch(`/api/users/${id}`, changes)),
};
