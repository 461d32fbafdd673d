import { useCallback } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { useDismiss } from '@/components/ui/navigation';
import { useMembershipAction } from '@/features/members/queries';
import { tripleConfirm } from '@/features/members/tripleConfirm';
import { isApiError } from '@/services/http/apiError';
import { AnalyticsEvents, track } from '@/services/analytics';
import type { User } from '@/features/users/types';
import { conditionFormHref } from '../condition/conditions';
import { formatDisplayName } from '../format';
import { editProfileHref, transferHref } from './memberProfileRules';
import { useDeleteManagedMember } from './queries';

const messageOf = (error: unknown) => (isApiError(error) && error.message ? error.message : null);

/** The owner's tools on a member's profile; exclusion and deletion ask twice, then leave the profile. */
export function useMemberProfileActions(user: User | undefined, academyId: number | null) {
  const { t } = useTranslation(['profile', 'members', 'common']);
  const navigate = useNavigate();
  const leave = useDismiss();
  const membership = useMembershipAction(academyId ?? 0);
  const removal = useDeleteManagedMember(academyId);

  const editProfile = useCallback(() => {
    if (user) navigate(editProfileHref(user, academyId));
  }, [academyId, navigate, user]);

  const editCondition = useCallback(() => {
    if (user) navigate(conditionFormHref(user.id, user.condition, user.conditionDescription));
  }, [navigate, user]);

  const transfer = useCallback(() => {
    if (user) navigate(transferHref(user, academyId));
  }, [academyId, navigate, user]);

  const exclude = useCallback(async () => {
    if (!user || academyId === null) return;
    const names = { firstName: user.firstName, lastName: user.lastName };
    const confirmed = await tripleConfirm([
      {
        title: t('members:actions.exclude.title'),
        message: t('members:actions.exclude.message', names),
        confirmText: t('members:actions.exclude.continue'),
        cancelText: t('common:buttons.cancel'),
      },
      {
        title: t('members:actions.exclude.finalTitle'),
        message: t('members:actions.exclude.finalMessage', names),
        confirmText: t('members:actions.exclude.yes'),
        cancelText: t('members:actions.exclude.no'),
      },
    ]);
    if (!confirmed) return;
    try {
      await membership.mutateAsync({ action: 'exclude', userId: user.id });
      void track(AnalyticsEvents.USER_DELETED_BY_OWNER, { user_id: user.id });
      Alert.alert(t('common:toast.success'), t('members:actions.exclude.done', names), [{ onPress: leave }]);
    } catch (error) {
      Alert.alert(t('common:toast.error'), messageOf(error) ?? t('members:actions.exclude.failed'));
    }
  }, [academyId, leave, membership, t, user]);

  const remove = useCallback(async () => {
    if (!user || academyId === null) return;
    const name = formatDisplayName(user.firstName, user.lastName);
    const confirmed = await tripleConfirm([
      {
        title: t('userProfile.delete.title'),
        message: t('userProfile.delete.message', { name }),
        confirmText: t('common:buttons.continue'),
        cancelText: t('common:buttons.cancel'),
      },
      {
        title: t('userProfile.delete.finalTitle'),
        message: t('userProfile.delete.finalMessage', { name }),
        confirmText: t('userProfile.delete.yes'),
        cancelText: t('userProfile.delete.no'),
      },
    ]);
    if (!confirmed) return;
    try {
      await removal.mutateAsync(user.id);
      leave();
    } catch (error) {
      Alert.alert(t('common:toast.error'), messageOf(error) ?? t('userProfile.delete.failed'));
    }
  }, [academyId, leave, removal, t, user]);

  return { editProfile, editCondition, transfer, exclude, remove };
}
