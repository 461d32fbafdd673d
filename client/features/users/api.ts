import { apiClient } from '@/services/apiClient';
import { payloadOf } from '@/services/http/envelope';
import type { User } from './types';

/** Changes to a user record, sent with the field names the server expects. */
export type UserChanges = Record<string, unknown>;

export const usersApi = {
  updateUser: (id: number, changes: UserChanges) => payloadOf<User>(apiClient.patch(`/api/users/${id}`, changes)),
};
