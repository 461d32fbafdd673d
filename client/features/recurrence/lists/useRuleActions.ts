import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { Toast } from '@/components/ui/toast/toastStore';
import { AnalyticsEvents, track } from '@/services/analytics';
import { useDeleteRule } from '../queries';
import type { RecurrenceRule } from '../types';
import { ruleTitle } from './ruleText';

// The second question opens once the first dialog has closed; the alert host
// draws one dialog at a time.
const SECOND_CONFIRMATION_DELAY_MS = 100;

/** What a rule card or table row can do with its rule. */
export function useRuleActions(academyId: number) {
  const { t } = useTranslation(['classes', 'common']);
  const navigate = useNavigate();
  const deleteRule = useDeleteRule(academyId);

  const remove = async (rule: RecurrenceRule) => {
    try {
      await deleteRule.mutateAsync(rule.id);
      void track(AnalyticsEvents.RECURRENCE_RULE_DELETED, { rule_id: rule.id });
      Toast.show({ type: 'success', message: t('classes:ruleList.delete.done') });
    } catch (error) {
      Toast.show({ type: 'error', message: error instanceof Error && error.message ? error.message : t('classes:ruleList.delete.failed') });
    }
  };

  return {
    openClasses: (rule: RecurrenceRule) => navigate(`/owner/recurrence/${rule.id}/occurrences`),
    edit: (rule: RecurrenceRule) => navigate(`/class-form?ruleId=${rule.id}&isEdit=true`),
    autoEnroll: (rule: RecurrenceRule) => {
      const params = new URLSearchParams({ ruleId: String(rule.id), academyId: String(academyId) });
      if (rule.title?.trim()) params.set('ruleTitle', rule.title.trim());
      if (rule.max_capacity && rule.max_capacity > 0) params.set('maxCapacity', String(rule.max_capacity));
      navigate(`/auto-enroll?${params.toString()}`);
    },
    confirmDelete: (rule: RecurrenceRule) => {
      const title = ruleTitle(rule, t('classes:ruleList.untitled'));
      Alert.alert(t('classes:ruleList.delete.title'), t('classes:ruleList.delete.message', { title }), [
        { text: t('common:buttons.cancel'), style: 'cancel' },
        {
          text: t('common:buttons.continue'),
          style: 'destructive',
          onPress: () =>
            setTimeout(
              () =>
                Alert.alert(t('classes:ruleList.delete.finalTitle'), t('classes:ruleList.delete.finalMessage', { title }), [
                  { text: t('common:buttons.cancel'), style: 'cancel' },
                  { text: t('classes:ruleList.delete.confirm'), style: 'destructive', onPress: () => void remove(rule) },
                ]),
              SECOND_CONFIRMATION_DELAY_MS,
            ),
        },
      ]);
    },
  };
}

export type RuleActions = ReturnType<typeof useRuleActions>;
