import { useTranslation } from 'react-i18next';
import { Alert } from '@/components/ui/alert/alertStore';
import { useDismiss } from '@/components/ui/navigation';
import { errorMessageOr } from '@/features/profile/photo/photoPrep';
import { AnalyticsEvents, track } from '@/services/analytics';
import { useCreateStage, useUpdateStage } from '../queries';
import type { StageInput } from '../types';

/** Creates or updates the workshop, then says so; "OK" after a success closes the form, a failure keeps it. */
export function useStageSave(stageId: number | null) {
  const { t } = useTranslation('stages');
  const dismiss = useDismiss();
  const create = useCreateStage();
  const update = useUpdateStage();

  const save = async (body: StageInput) => {
    try {
      if (stageId === null) await create.mutateAsync(body);
      else await update.mutateAsync({ id: stageId, data: body });
    } catch (failure) {
      const fallback = stageId === null ? t('form.createFailed') : t('form.updateFailed');
      Alert.alert(t('form.errorTitle'), errorMessageOr(failure, fallback), [{ text: t('form.ok') }]);
      return;
    }
    if (stageId === null) void track(AnalyticsEvents.STAGE_CREATED, { stage_name: body.title });
    Alert.alert(t('form.successTitle'), stageId === null ? t('form.created') : t('form.updated'), [{ text: t('form.ok'), onPress: dismiss }]);
  };

  return { save, saving: create.isPending || update.isPending };
}
