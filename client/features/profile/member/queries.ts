import { useMutation, useQueryClient } from '@tanstack/react-query';
import { membersApi } from '@/features/members/api';
import { memberKeys } from '@/features/members/keys';
import { userKeys } from '@/features/users/keys';

/** Deletes an account the owner runs; the member lists and cached records follow. */
export function useDeleteManagedMember(academyId: number | null) {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (userId: number) => membersApi.deleteManagedUser(academyId ?? 0, userId),
    onSuccess: (_result, userId) => {
      client.removeQueries({ queryKey: userKeys.detail(userId) });
      return Promise.all([
        client.invalidateQueries({ queryKey: memberKeys.ownerUsersAll() }),
        client.invalidateQueries({ queryKey: memberKeys.academyUsersOf(academyId ?? 0) }),
      ]);
    },
  });
}
