import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { authApi } from '@/features/auth/api';
import { authKeys } from '@/features/auth/keys';
import { refreshUserProfile } from '@/features/auth/sessionActions';
import { usersApi, type UserChanges } from './api';
import { userKeys } from './keys';
import { mapApiUserToUser, type User } from './types';

/** Changes to the signed-in user's own record, sent as the server expects them. */
export type ProfileChanges = UserChanges;

async function updateOwnProfile(changes: ProfileChanges): Promise<User> {
  // The id comes from the server's own record, never from what the client holds.
  const me = mapApiUserToUser(await authApi.getMe());
  return usersApi.updateUser(me.id, changes);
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
        queryClient.invalidateQueries({ queryKey: authKeys.me() }),
        queryClient.invalidateQueries({ queryKey: userKeys.all() }),
      ]);
    },
  });
}

/** Any user's record as the caller may see it; only with an id. */
export function useUser(id: number | null | undefined) {
  return useQuery({
    queryKey: userKeys.detail(id ?? 0),
    queryFn: () => usersApi.getUserById(id as number),
    enabled: typeof id === 'number' && id > 0,
  });
}
