import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { ErrorState } from '@/components/ui/list/ListStates';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import type { PickerOption } from '@/components/ui/OptionPicker';
import { useAcademies } from '@/features/academies/queries';
import { useActiveAcademy, useActiveAcademyId, useIsAdmin } from '@/features/profile/useRoles';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { useStageById } from '../queries';
import { StageForm } from './StageForm';
import { newStageValues, valuesFromParams, valuesFromStage } from './stageFormRules';
import styles from './StageForm.module.css';

const NO_ACADEMY = 0;

function positive(text: string | null): number | null {
  const id = Number(text);
  return text && Number.isInteger(id) && id > 0 ? id : null;
}

/**
 * `/stage-form` proposes a workshop; with `id` and `title` it edits one. The
 * address's fields only fill the form until the stored workshop is read, which
 * then stands for every field the user has not changed.
 */
export function StageFormScreen() {
  const { t } = useTranslation(['stages', 'common']);
  const dismiss = useDismiss();
  useEscapeKey(dismiss);
  const [params] = useSearchParams();
  const isAdmin = useIsAdmin();
  const activeAcademyId = useActiveAcademyId();
  const activeAcademy = useActiveAcademy();
  const idParam = positive(params.get('id'));
  const stageId = idParam !== null && params.get('title') !== null ? idParam : null;
  const storedQuery = useStageById(stageId);
  const academies = useAcademies(isAdmin);

  const stored = useMemo(() => (storedQuery.data ? valuesFromStage(storedQuery.data) : null), [storedQuery.data]);
  // Read once per address: later renders must not reset what the user typed.
  const initial = useMemo(
    () => (stageId !== null ? valuesFromParams(params) : newStageValues(isAdmin ? null : activeAcademyId)),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [stageId],
  );

  const academyOptions = useMemo<PickerOption<number>[]>(() => {
    const options: PickerOption<number>[] = isAdmin
      ? (academies.data ?? []).map((academy) => ({ value: academy.id, label: academy.name }))
      : activeAcademy
        ? [{ value: activeAcademy.id, label: activeAcademy.name }]
        : [];
    const current = storedQuery.data?.academy;
    if (current && !options.some((option) => option.value === current.id)) options.push({ value: current.id, label: current.name });
    return isAdmin ? [{ value: NO_ACADEMY, label: t('form.noAcademy') }, ...options] : options;
  }, [isAdmin, academies.data, activeAcademy, storedQuery.data, t]);

  const title = stageId !== null ? t('form.editTitle') : t('form.createTitle');
  return (
    <div className={styles.screen}>
      <ModalHeader title={title} />
      {stageId !== null && storedQuery.isError ? (
        <div className={styles.scroll}>
          <div className={styles.body}>
            <ErrorState error={storedQuery.error} onRetry={() => void storedQuery.refetch()} />
          </div>
        </div>
      ) : (
        <StageForm
          key={stageId ?? 'new'}
          stageId={stageId}
          initial={initial}
          stored={stored}
          academyOptions={academyOptions}
          academiesLoading={isAdmin && academies.isPending}
        />
      )}
    </div>
  );
}
