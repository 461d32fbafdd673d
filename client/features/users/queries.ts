import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { authApi } from '@/features/auth/api';
import { authKeys } from '@/features/auth/keys';
import { refreshUserProfile, signOut } from '@/features/auth/sessionActions';
import { memberKeys } from '@/features/members/keys';
import type { UploadSource } from '@/services/http/upload';
import { useProfileStore } from '@/stores/profileStore';
import { usersApi, type UserChanges } from './api';
import { ownPhotoMutationKeys, userKeys } from './keys';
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

/** Presign, send the bytes to storage, then point the profile at them. */
async function uploadProfilePhoto(image: UploadSource): Promise<User> {
  const presigned = await usersApi.getPresignedPhotoUrl();
  await usersApi.uploadPhotoToStorage(presigned.presignedUrl, presigned.fields, image);
  return usersApi.saveProfilePhoto(presigned.photoId);
}

// The refreshes sit in the hooks' own options: those still run when the
// screen that started the change has been left (for the cropper) meanwhile.
export function useUploadProfilePhoto() {
  const queryClient = useQueryClient();
  return useMutation({
    mutationKey: ownPhotoMutationKeys.upload(),
    mutationFn: uploadProfilePhoto,
    onSuccess: (user) => {
      useProfileStore.getState().setUser(user);
      return queryClient.invalidateQueries({ queryKey: userKeys.all() });
    },
  });
}

export function useDeleteProfilePhoto() {
  const queryClient = useQueryClient();
  return useMutation({
    mutationKey: ownPhotoMutationKeys.remove(),
    mutationFn: usersApi.deleteProfilePhoto,
    onSuccess: () => {
      useProfileStore.getState().updateUser({ profilePictureUrl: null });
      return queryClient.invalidateQueries({ queryKey: userKeys.all() });
    },
  });
}

export function useRequestEmailUpdate() {
  return useMutation({
    mutationFn: ({ userId, newEmail }: { userId: number; newEmail: string }) => usersApi.requestEmailUpdate(userId, newEmail),
  });
}

export function useConfirmEmailUpdate() {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: ({ userId, code }: { userId: number; code: string }) => usersApi.confirmEmailUpdate(userId, code),
    onSuccess: () =>
      Promise.all([
        queryClient.invalidateQueries({ queryKey: userKeys.all() }),
        queryClient.invalidateQueries({ queryKey: memberKeys.ownerUsersAll() }),
      ]),
  });
}

export function useDeleteAccount() {
  return useMutation({
    mutationFn: usersApi.deleteMe,
    onSuccess: () => signOut(),
  });
}
