import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { peopleOutline } from 'ionicons/icons';
import { ListView } from '@/components/ui/list/ListView';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { StickyButton } from '@/components/ui/StickyButton';
import { Toast } from '@/components/ui/toast/toastStore';
import { UserRoleStatus } from '@/features/academies/types';
import { MemberAvatar } from '@/features/members/MemberAvatar';
import { useAcademyUsersCall } from '@/features/members/queries';
import { fullName, type Member } from '@/features/members/types';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { AnalyticsEvents, track } from '@/services/analytics';
import { isApiError } from '@/services/http/apiError';
import { useAssistantSelectorStore } from '@/stores/assistantSelectorStore';
import { useAssistantChanges, useAssistantProfessors } from '../queries';
import { assistantCandidates, assistantChanges, saveLabel, updatedMessage } from './assistantRules';
import { parseIdList } from './enrollRules';
import styles from './Pickers.module.css';

const VALIDATED_MEMBERS = { limit: 999, status: UserRoleStatus.Validated };

/**
 * The assistant professors of a class (`?classId=&academyId=&existingAssistantIds=&professorId=`).
 * Without a class it only hands the chosen ids back to the screen that opened it.
 */
export function AssistantPickerScreen() {
  const { t } = useTranslation(['classes', 'common']);
  const dismiss = useDismiss();
  const [params] = useSearchParams();
  const classId = Number(params.get('classId')) || null;
  const professorId = Number(params.get('professorId')) || null;
  const activeAcademyId = useActiveAcademyId();
  const academyId = Number(params.get('academyId')) || activeAcademyId;
  const [search, setSearch] = useState('');
  const [picked, setPicked] = useState<number[] | null>(null);
  const [saving, setSaving] = useState(false);
  const query = useAcademyUsersCall(academyId, VALIDATED_MEMBERS);
  const assistants = useAssistantProfessors(classId);
  const { add, remove } = useAssistantChanges(classId ?? 0);

  // The class's own list, once in, is the truth; the address only bridges the wait.
  const fromAddress = params.get('existingAssistantIds');
  const current = useMemo(
    () => (assistants.data ? assistants.data.assistants.map((a) => a.userId) : parseIdList(fromAddress)),
    [assistants.data, fromAddress],
  );
  const selected = picked ?? current;
  const changes = assistantChanges(current, selected);
  const changed = changes.added.length + changes.removed.length > 0;

  const members = useMemo(
    () => (query.data ? assistantCandidates(query.data.data, { professorId, search, current }) : undefined),
    [query.data, professorId, search, current],
  );

  const toggle = (userId: number) =>
    setPicked(selected.includes(userId) ? selected.filter((id) => id !== userId) : [...selected, userId]);

  const save = async () => {
    if (classId === null) {
      useAssistantSelectorStore.getState().onSelect?.(selected);
      dismiss();
      return;
    }
    setSaving(true);
    try {
      for (const userId of changes.removed) await remove.mutateAsync(userId);
      if (changes.added.length > 0) {
        await add.mutateAsync(changes.added);
        void track(AnalyticsEvents.ASSISTANT_ADDED, { class_id: classId });
      }
      Toast.show({ type: 'success', message: updatedMessage(t, changes) });
      dismiss();
    } catch (error) {
      const message = isApiError(error) && error.message ? error.message : t('assistantPicker.saveError');
      Toast.show({ type: 'error', title: t('assistantPicker.saveError'), message });
    } finally {
      setSaving(false);
    }
  };

  return (
    <div className={styles.screen}>
      <ModalHeader title={t('assistantPicker.title')} />
      <div className={styles.body}>
        <ListView<Member>
          header={
            <>
              <input
                className={styles.search}
                type="search"
                value={search}
                placeholder={t('assistantPicker.searchPlaceholder')}
                aria-label={t('assistantPicker.searchPlaceholder')}
                onChange={(event) => setSearch(event.target.value)}
              />
              {members ? <p className={styles.muted}>{t('assistantPicker.selectedCount', { count: selected.length })}</p> : null}
            </>
          }
          items={members}
          error={query.isError ? query.error : undefined}
          onRetry={() => void query.refetch()}
          empty={{ title: t('assistantPicker.emptyTitle'), message: t('assistantPicker.emptyMessage'), icon: peopleOutline }}
          keyOf={(member) => member.id}
          renderItem={(member) => (
            <label className={styles.row}>
              <input
                type="checkbox"
                className={styles.check}
                checked={selected.includes(member.id)}
                disabled={saving}
                onChange={() => toggle(member.id)}
              />
              <MemberAvatar member={member} />
              <span className={styles.grow}>
                <span className={styles.name}>{fullName(member)}</span>
                {member.email ? <span className={styles.detail}>{member.email}</span> : null}
              </span>
              {current.includes(member.id) ? <span className={styles.badge}>{t('assistantPicker.currentBadge')}</span> : null}
            </label>
          )}
        />
      </div>
      <StickyButton title={saveLabel(t, changes)} onPress={() => void save()} disabled={!changed} loading={saving} />
    </div>
  );
}
