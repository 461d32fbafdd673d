// Joining straight from a class card: the class screen's checks and wording,
// but an occurrence nobody has opened yet is stored first.
import { useState } from 'react';
import { useQueryClient } from '@tanstack/react-query';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { Toast } from '@/components/ui/toast/toastStore';
import { classesApi } from '@/features/classes/api';
import { classKeys } from '@/features/classes/keys';
import { useJoinClass } from '@/features/classes/queries';
import { messageOf, needsSubscription } from '@/features/classes/screen/joinFailure';
import type { Occurrence } from '@/features/recurrence/types';
import { normalizeRoutePath } from '@/router/normalizeRoutePath';
import { AnalyticsEvents, track } from '@/services/analytics';
import { isClass, type AgendaClass } from '../types';

export function useJoinFromList(event: AgendaClass | Occurrence, academyId: number, userId: number | null) {
  const { t } = useTranslation(['agenda', 'classes', 'common']);
  const navigate = useNavigate();
  const qc = useQueryClient();
  const join = useJoinClass();
  const [storing, setStoring] = useState(false);

  const subscriptionAlert = () =>
    Alert.alert(t('classes:classScreen.join.subscriptionTitle'), t('classes:classScreen.join.subscriptionMessage'), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      { text: t('classes:classScreen.join.viewSubscriptions'), onPress: () => navigate('/products') },
    ]);

  const joinStored = (classId: number, ruleId: number | null, failedKey: string) =>
    join.mutate(classId, {
      onSuccess: () => {
        Toast.show({ type: 'success', message: t('classes:classScreen.join.done') });
        void track(AnalyticsEvents.CLASS_JOINED, { class_id: classId, recurrence_rule_id: ruleId });
      },
      onError: (error) =>
        needsSubscription(error)
          ? subscriptionAlert()
          : Toast.show({ type: 'error', title: t(failedKey), message: messageOf(error) }),
    });

  const storeThenJoin = async (o: Occurrence) => {
    setStoring(true);
    let classId: number;
    try {
      const stored = await classesApi.createClassFromRecurrence(o.academy_id ?? academyId, o.recurrence_rule_id, o.start_date);
      classId = stored.id;
      void qc.invalidateQueries({ queryKey: classKeys.recurrenceRules(o.academy_id ?? academyId) });
    } catch (error) {
      Toast.show({ type: 'error', title: t('classItem.join.createFailed'), message: messageOf(error) });
      return;
    } finally {
      setStoring(false);
    }
    joinStored(classId, o.recurrence_rule_id, 'classItem.join.joinFailed');
  };

  const askJoin = () => {
    if (userId === null) {
      Alert.alert(t('classes:classScreen.join.loginTitle'), t('classes:classScreen.join.loginMessage'), [
        { text: t('common:buttons.cancel'), style: 'cancel' },
        { text: t('classes:classScreen.main.login'), onPress: () => navigate(normalizeRoutePath('/(auth)/login')) },
      ]);
      return;
    }
    if (!isClass(event)) {
      const o = event as Occurrence;
      if (!o.recurrence_rule_id || !o.start_date) {
        Toast.show({ type: 'error', message: t('classItem.join.missingInfo') });
        return;
      }
    }
    Alert.alert(t('classes:classScreen.join.confirmTitle'), t('classes:classScreen.join.confirmMessage'), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      {
        text: t('classes:classScreen.join.confirmButton'),
        onPress: () =>
          isClass(event)
            ? joinStored(event.id, event.recurrence_rule_id ?? null, 'classes:classScreen.join.failed')
            : void storeThenJoin(event as Occurrence),
      },
    ]);
  };

  return { askJoin, joining: storing || join.isPending };
}
