import { useTranslation } from 'react-i18next';
import { Alert } from '@/components/ui/alert/alertStore';
import { Toast } from '@/components/ui/toast/toastStore';
import { errorMessageOr } from '@/features/profile/photo/photoPrep';
import { AnalyticsEvents, track } from '@/services/analytics';
import { useDeleteStage } from '../queries';
import type { Stage } from '../types';

/** Asks first, then deletes, reports it and says so; the list reloads through the mutation. */
export function useDeleteStageAction() {
  const { t } = useTranslation(['stages', 'common']);
  const remove = useDeleteStage();
  return (stage: Stage) =>
    Alert.alert(t('owner.deleteTitle'), t('owner.deleteMessage', { title: stage.title }), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      {
        text: t('owner.delete'),
        style: 'destructive',
        onPress: () => {
          remove.mutate(stage.id, {
            onSuccess: () => {
              void track(AnalyticsEvents.STAGE_DELETED, { stage_id: stage.id });
              Toast.show({ type: 'success', message: t('owner.deleted') });
            },
            onError: (failure) => Toast.show({ type: 'error', message: errorMessageOr(failure, t('owner.deleteFailed')) }),
          });
        },
      },
    ]);
}
