import { useCallback, useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { calendarOutline } from 'ionicons/icons';
import { EmptyState, ErrorState, ListSkeleton } from '@/components/ui/list/ListStates';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { useAcademyAddresses } from '@/features/academies/queries';
import { useActiveAcademy, useActiveAcademyId } from '@/features/profile/useRoles';
import { useOwnerRecurrenceRules } from '../queries';
import { useAcademyTimeZone } from '../useAcademyTimeZone';
import { RuleForm } from './RuleForm';
import { newRuleValues, ruleValues } from './ruleFormRules';
import { useRuleFormStore } from './ruleFormStore';
import styles from './RuleForm.module.css';

function positive(text: string | null): number | null {
  const id = Number(text);
  return Number.isInteger(id) && id > 0 ? id : null;
}

/** The rule editor: `/class-form`, or `?ruleId=&isEdit=true` to change a rule; `redirectTo` after a creation. */
export function RuleFormScreen() {
  const { t } = useTranslation(['classes', 'common']);
  const dismiss = useDismiss();
  const [params] = useSearchParams();
  const ruleId = positive(params.get('ruleId'));
  const isEdit = params.get('isEdit') === 'true' && ruleId !== null;
  const redirectTo = params.get('redirectTo');
  const academyId = useActiveAcademyId();
  const academy = useActiveAcademy();
  const timeZone = useAcademyTimeZone();
  const addresses = useAcademyAddresses(academyId);
  const rules = useOwnerRecurrenceRules(isEdit ? academyId : null);
  const stored = isEdit ? rules.data?.find((r) => r.id === ruleId) : undefined;

  const sports = useMemo(() => academy?.sports ?? [], [academy]);
  const places = useMemo(() => addresses.data ?? [], [addresses.data]);
  const initial = useCallback(
    () => (stored ? ruleValues(stored) : newRuleValues(new Date(), { sportIds: sports.map((s) => s.id), addresses: places })),
    [stored, sports, places],
  );

  const close = () => {
    useRuleFormStore.getState().clear();
    dismiss();
  };

  let state;
  if (academyId === null) state = <EmptyState title={t('ruleForm.noAcademy')} icon={calendarOutline} />;
  else if (isEdit && rules.isError) state = <ErrorState error={rules.error} onRetry={() => void rules.refetch()} />;
  else if (isEdit && rules.data && !stored) state = <EmptyState title={t('ruleForm.notFound')} icon={calendarOutline} />;
  else if ((isEdit && !stored) || addresses.isPending) state = <ListSkeleton rows={6} />;

  return (
    <div className={styles.screen}>
      <ModalHeader title={isEdit ? t('ruleForm.editTitle') : t('ruleForm.newTitle')} onClose={close} />
      {state || academyId === null ? (
        <div className={styles.scroll}>
          <div className={styles.body}>{state}</div>
        </div>
      ) : (
        <RuleForm
          formKey={stored ? `rule:${stored.id}` : 'new'}
          initial={initial}
          academyId={academyId}
          sports={sports}
          addresses={places}
          timeZone={timeZone}
          stored={stored}
          redirectTo={redirectTo}
        />
      )}
    </div>
  );
}
