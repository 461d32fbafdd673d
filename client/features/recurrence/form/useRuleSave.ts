import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { Toast } from '@/components/ui/toast/toastStore';
import { useDismiss } from '@/components/ui/navigation';
import { errorMessageOr } from '@/features/profile/photo/photoPrep';
import { AnalyticsEvents, track } from '@/services/analytics';
import { useSaveRule } from '../queries';
import { ruleBody, type RuleFormValues } from './ruleFormRules';
import { useRuleFormStore } from './ruleFormStore';

interface Target {
  academyId: number;
  /** The rule being edited; none for a new one. */
  ruleId?: number;
  /** Where a creation lands instead of going back. */
  redirectTo?: string | null;
}

/** Stores the rule, reports it, then closes the editor; a failure keeps the form as it is. */
export function useRuleSave({ academyId, ruleId, redirectTo }: Target) {
  const { t } = useTranslation('classes');
  const navigate = useNavigate();
  const dismiss = useDismiss();
  const mutation = useSaveRule(academyId);

  const save = async (values: RuleFormValues) => {
    const body = ruleBody(values);
    try {
      await mutation.mutateAsync({ ruleId, body });
    } catch (failure) {
      const fallback = ruleId === undefined ? t('ruleForm.createFailed') : t('ruleForm.updateFailed');
      Toast.show({ type: 'error', message: errorMessageOr(failure, fallback) });
      return;
    }
    if (ruleId === undefined) {
      void track(AnalyticsEvents.RECURRENCE_RULE_CREATED, {
        frequency: body.frequency,
        days_of_week: body.by_day ?? [],
        sport_id: body.sport_id ?? null,
      });
    } else {
      void track(AnalyticsEvents.CLASS_EDITED, { class_id: ruleId });
    }
    Toast.show({ type: 'success', message: ruleId === undefined ? t('ruleForm.created') : t('ruleForm.updated') });
    useRuleFormStore.getState().clear();
    if (ruleId === undefined && redirectTo) navigate(redirectTo, { replace: true });
    else dismiss();
  };

  return { save, saving: mutation.isPending };
}
