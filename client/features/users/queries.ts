import { useMutation, useQueryClient } from '@tanstack/react-query';
import { refreshUserProfile } from '@/components/auth/sessionActions';
import { apiClient } from '@/services/apiClient';
import { authApi } from '@/services/authApi';
import { payloadOf } from '@/services/http/envelope';
import type { User } from '@/types/user';
import { mapApiUserToUser } from '@/utils/userMapper';

/** Changes to the signed-in user's own record, sent as the server expects them. */
export type ProfileChanges = Record<string, unknown>;

async function updateOwnProfile(changes: ProfileChanges): Promise<User> {
  // The id comes from the server's own record, never from what the client holds.
  const me = mapApiUserToUser(await authApi.getMe());
  return payloadOf<User>(apiClient.patch(`/api/users/${me.id}`, changes));
}

export function useUpdateProfile() {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: updateOwnProfile,
    onSuccess: async () => {
      try {
        await refreshUserProfile();
      } catch (error) {
        console.warn('[Profile] user record not refreshed after update', error);
      }
      await Promise.all([
        queryClient.invalidateQueries({ queryKey: ['auth', 'me'] }),
        queryClient.invalidateQueries({ queryKey: ['users'] }),
      ]);
    },
  });
}
