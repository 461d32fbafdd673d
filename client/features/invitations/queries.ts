import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { renewSession } from '@/features/auth/sessionActions';
import { academyKeys } from '@/features/academies/keys';
import { authKeys } from '@/features/auth/keys';
import { useProfileStore } from '@/stores/profileStore';
import { invitationsApi, type InvitationChanges } from './api';
import type { InvitationRole } from './types';

export const invitationKeys = {
  list: (academyId: number) => ['academy-invitations', academyId] as const,
};

export function useInvitations(academyId: number | null | undefined) {
  return useQuery({
    queryKey: invitationKeys.list(academyId ?? 0),
    queryFn: () => invitationsApi.list(academyId as number),
    enabled: typeof academyId === 'number' && academyId > 0,
  });
}

export function useCreateInvitation(academyId: number) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: ({ email, role }: { email: string; role: InvitationRole }) =>
      invitationsApi.create(academyId, email, role),
    onSuccess: () => queryClient.invalidateQueries({ queryKey: invitationKeys.list(academyId) }),
  });
}

export function useUpdateInvitation(academyId: number) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: ({ id, changes }: { id: number; changes: InvitationChanges }) =>
      invitationsApi.update(academyId, id, changes),
    onSuccess: () => queryClient.invalidateQueries({ queryKey: invitationKeys.list(academyId) }),
  });
}

/**
 * Accepts an invitation, then brings the session up to date: the new role
 * travels in a renewed token and the user record, and its academy becomes the active one.
 */
export function useAcceptInvitation() {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: (token: string) => invitationsApi.accept(token),
    onSuccess: async (invitation) => {
      try {
        await renewSession();
      } catch (error) {
        console.warn('[Invitations] session not refreshed after accepting', error);
        await queryClient.invalidateQueries({ queryKey: authKeys.me() });
      }
      useProfileStore.getState().setActiveAcademy(invitation.academy_id);
      await Promise.all([
        queryClient.invalidateQueries({ queryKey: academyKeys.all() }),
        queryClient.invalidateQueries({ queryKey: academyKeys.userAcademiesAll() }),
      ]);
    },
  });
}
