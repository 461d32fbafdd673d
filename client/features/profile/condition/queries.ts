import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { refreshUserProfile } from '@/features/auth/sessionActions';
import { userKeys } from '@/features/users/keys';
import { userConditionApi, type ConditionInput } from './api';

export const conditionKeys = {
  user: (userId: number) => ['user-condition', userId] as const,
};

export function useUserCondition(userId: number | null | undefined) {
  return useQuery({
    queryKey: conditionKeys.user(userId ?? 0),
    queryFn: () => userConditionApi.getUserCondition(userId as number),
    enabled: typeof userId === 'number' && userId > 0,
    staleTime: 5 * 60 * 1000,
  });
}

export function useSetUserCondition() {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: ({ userId, data }: { userId: number; data: ConditionInput }) =>
      userConditionApi.setUserCondition(userId, data),
    onSuccess: async (_result, { userId }) => {
      await Promise.all([
        queryClient.invalidateQueries({ queryKey: conditionKeys.user(userId) }),
        queryClient.invalidateQueries({ queryKey: userKeys.detail(userId) }),
      ]);
      // The own tab and the avatar badge follow the signed-in user's record.
      await refreshUserProfile().catch(() => undefined);
    },
  });
}
