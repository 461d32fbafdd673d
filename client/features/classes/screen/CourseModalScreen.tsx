import { useCallback } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { useDismiss } from '@/components/ui/navigation';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { useClass } from '../queries';
import { ClassMessageView, ClassSkeleton } from './ClassStateViews';
import { ClassView } from './ClassView';
import { messageOf } from './joinFailure';
import { useOccurrenceClass, type Occurrence } from './useOccurrenceClass';

const positive = (text: string | null) => {
  const value = Number(text);
  return text && Number.isInteger(value) && value > 0 ? value : null;
};

/**
 * One class: `?id=&academyId=` for a stored class, or `?recurrenceRuleId=&date=&academyId=`
 * for a rule's occurrence, which is stored first and then shown by its id.
 */
export function CourseModalScreen() {
  const { t } = useTranslation('classes');
  const dismiss = useDismiss();
  const [params, setParams] = useSearchParams();
  const activeAcademyId = useActiveAcademyId();
  const classId = positive(params.get('id'));
  const academyParam = positive(params.get('academyId'));
  const ruleId = positive(params.get('recurrenceRuleId'));
  const date = params.get('date');
  const occurrence: Occurrence | null =
    classId === null && ruleId !== null && academyParam !== null && date ? { academyId: academyParam, ruleId, date } : null;

  const onStored = useCallback(
    (storedId: number) =>
      setParams(
        (current) => {
          const next = new URLSearchParams(current);
          next.set('id', String(storedId));
          return next;
        },
        { replace: true },
      ),
    [setParams],
  );
  const onFailed = useCallback(
    (error: unknown) => Alert.alert(t('classScreen.createFailed'), messageOf(error), [{ onPress: dismiss }]),
    [dismiss, t],
  );
  useOccurrenceClass(occurrence, { onStored, onFailed });

  const academyId = academyParam ?? activeAcademyId;
  const query = useClass(academyId, classId);

  if (classId === null && !occurrence) {
    return <ClassMessageView title={t('classScreen.invalidTitle')} message={t('classScreen.invalidMessage')} missing />;
  }
  if (classId === null || query.isPending) return <ClassSkeleton />;
  if (!query.data) {
    return <ClassMessageView title={t('classScreen.notFoundTitle')} message={messageOf(query.error) ?? t('classScreen.notFoundMessage')} />;
  }
  return <ClassView k={query.data} academyId={query.data.academy_id ?? academyId} scrollTo={params.get('scrollTo')} />;
}
