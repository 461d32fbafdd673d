// What the class screen does on the user's behalf: join, leave, cancel,
// reactivate, change the professor, drop an assistant. Each flow asks, calls,
// and reports with the error record's message on failure.
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { Toast } from '@/components/ui/toast/toastStore';
import { AnalyticsEvents, track } from '@/services/analytics';
import { useProfessorSelectorStore } from '@/stores/professorSelectorStore';
import { normalizeRoutePath } from '@/router/normalizeRoutePath';
import {
  useAssistantChanges,
  useCancelClass,
  useJoinClass,
  useLeaveClass,
  useReactivateClass,
  useUpdateClass,
} from '../queries';
import { personFirstName, personLastName, type ClassPerson, type ClassRecord } from '../types';
import { messageOf, needsSubscription } from './joinFailure';
import { professorIdOf } from './permissions';

const CANCEL_REASON = 'Canceled by manager';

export function useClassScreenActions(k: ClassRecord | undefined, academyId: number | null, userId: number | null) {
  const { t } = useTranslation(['classes', 'common']);
  const navigate = useNavigate();
  const join = useJoinClass();
  const leave = useLeaveClass();
  const cancel = useCancelClass(academyId);
  const reactivate = useReactivateClass(academyId);
  const update = useUpdateClass(academyId);
  const assistants = useAssistantChanges(k?.id ?? 0);
  const title = k?.title || t('classScreen.fallbackTitle');
  const failed = (titleKey: string, error: unknown) =>
    Toast.show({ type: 'error', title: t(titleKey), message: messageOf(error) });

  const subscriptionAlert = () =>
    Alert.alert(t('classScreen.join.subscriptionTitle'), t('classScreen.join.subscriptionMessage'), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      { text: t('classScreen.join.viewSubscriptions'), onPress: () => navigate('/products') },
    ]);

  const askJoin = () => {
    if (userId === null) {
      Alert.alert(t('classScreen.join.loginTitle'), t('classScreen.join.loginMessage'), [
        { text: t('common:buttons.cancel'), style: 'cancel' },
        { text: t('classScreen.main.login'), onPress: () => navigate(normalizeRoutePath('/(auth)/login')) },
      ]);
      return;
    }
    if (!k) {
      Toast.show({ type: 'error', message: t('classScreen.join.unavailable') });
      return;
    }
    Alert.alert(t('classScreen.join.confirmTitle'), t('classScreen.join.confirmMessage'), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      {
        text: t('classScreen.join.confirmButton'),
        onPress: () =>
          join.mutate(k.id, {
            onSuccess: () => {
              Toast.show({ type: 'success', message: t('classScreen.join.done') });
              void track(AnalyticsEvents.CLASS_JOINED, { class_id: k.id, recurrence_rule_id: k.recurrence_rule_id ?? null });
            },
            onError: (error) => (needsSubscription(error) ? subscriptionAlert() : failed('classScreen.join.failed', error)),
          }),
      },
    ]);
  };

  const askLeave = () => {
    if (!k) {
      Alert.alert(t('classScreen.leave.missingTitle'), t('classScreen.leave.missingMessage'));
      return;
    }
    Alert.alert(t('classScreen.leave.confirmTitle'), t('classScreen.leave.confirmMessage'), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      {
        text: t('classScreen.leave.confirmButton'),
        style: 'destructive',
        onPress: () =>
          leave.mutate(k.id, {
            onSuccess: () => {
              Toast.show({ type: 'success', message: t('classScreen.leave.done') });
              void track(AnalyticsEvents.CLASS_UNJOINED, { class_id: k.id });
            },
            onError: (error) => failed('classScreen.leave.failed', error),
          }),
      },
    ]);
  };

  const askCancel = () => {
    if (!k) return;
    Alert.alert(t('classActions.cancel'), t('classScreen.cancel.confirmMessage', { title }), [
      { text: t('common:buttons.no'), style: 'cancel' },
      {
        text: t('classScreen.cancel.confirmButton'),
        style: 'destructive',
        onPress: () =>
          cancel.mutate(
            { classId: k.id, reason: CANCEL_REASON },
            {
              onSuccess: () => {
                Toast.show({ type: 'success', message: t('classScreen.cancel.done') });
                void track(AnalyticsEvents.CLASS_CANCELLED, { class_id: k.id });
              },
              onError: (error) => failed('classScreen.cancel.failed', error),
            },
          ),
      },
    ]);
  };

  const askReactivate = () => {
    if (!k) return;
    Alert.alert(t('classActions.reactivate'), t('classScreen.reactivate.confirmMessage', { title }), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      {
        text: t('classScreen.reactivate.confirmButton'),
        onPress: () =>
          reactivate.mutate(
            { classId: k.id },
            {
              onSuccess: () => {
                Toast.show({ type: 'success', message: t('classScreen.reactivate.done') });
                void track(AnalyticsEvents.CLASS_RESCHEDULED, { class_id: k.id });
              },
              onError: (error) => failed('classScreen.reactivate.failed', error),
            },
          ),
      },
    ]);
  };

  const setProfessor = async (professorId: number | null, wasAssistant: boolean) => {
    if (!k) return;
    try {
      await update.mutateAsync({ classId: k.id, changes: { professor_id: professorId } });
    } catch (error) {
      failed('classScreen.professor.failed', error);
      return;
    }
    if (professorId !== null && wasAssistant) {
      try {
        await assistants.remove.mutateAsync(professorId);
      } catch {
        Toast.show({ type: 'info', message: t('classScreen.professor.duplicateAssistant') });
        return;
      }
    }
    Toast.show({ type: 'success', message: t('classScreen.professor.done') });
  };

  /** Opens the professor picker; its choice comes back through the picker's store. */
  const changeProfessor = (assistantIds: number[]) => {
    if (!k) return;
    const current = professorIdOf(k);
    useProfessorSelectorStore.getState().setOnSelect((chosen) => {
      useProfessorSelectorStore.getState().setOnSelect(null);
      if (chosen === current) return;
      void setProfessor(chosen, chosen !== null && assistantIds.includes(chosen));
    });
    const query = new URLSearchParams({ currentProfessorId: current === null ? '' : String(current), allowClear: 'true' });
    navigate(`/professor-selector?${query}`);
  };

  const askRemoveAssistant = (person: ClassPerson & { userId?: number }) => {
    const names = { firstName: personFirstName(person), lastName: personLastName(person) };
    const assistantId = person.userId ?? person.id;
    Alert.alert(t('classScreen.assistants.removeTitle'), t('classScreen.assistants.removeMessage', names), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      {
        text: t('classScreen.assistants.removeButton'),
        style: 'destructive',
        onPress: () =>
          assistants.remove.mutate(assistantId, {
            onSuccess: () => Toast.show({ type: 'success', message: t('classScreen.assistants.removed', names) }),
            onError: (error) => failed('classScreen.assistants.removeFailed', error),
          }),
      },
    ]);
  };

  return {
    askJoin,
    askLeave,
    askCancel,
    askReactivate,
    changeProfessor,
    askRemoveAssistant,
    busy: join.isPending || leave.isPending || cancel.isPending || reactivate.isPending || update.isPending,
  };
}
