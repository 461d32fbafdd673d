import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { optionsOutline, peopleOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { EmptyState } from '@/components/ui/list/ListStates';
import { ListView } from '@/components/ui/list/ListView';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { StickyButton } from '@/components/ui/StickyButton';
import { Toast } from '@/components/ui/toast/toastStore';
import { ENROLLABLE_STATUSES, orderEnrollCandidates } from '@/features/classes/pickers/enrollRules';
import pickerStyles from '@/features/classes/pickers/Pickers.module.css';
import { countActiveFilters, filtersStateToParams } from '@/features/members/filters';
import { MemberAvatar } from '@/features/members/MemberAvatar';
import { MemberBadges } from '@/features/members/MemberBadges';
import { useAcademyUsersCall } from '@/features/members/queries';
import { entryIn, fullName, type Member } from '@/features/members/types';
import { useDebouncedValue } from '@/hooks/useDebouncedValue';
import { useAutoEnrollSelectStore } from '@/stores/autoEnrollSelectStore';
import { useUserFiltersStore } from '@/stores/userFiltersStore';
import { useAutoEnrollChanges, useAutoEnrollStudents } from '../queries';
import { useAutoEnrollParams } from './autoEnrollParams';
import { capacityReached, pendingChanges, saveAutoEnrollChanges } from './autoEnrollRules';
import styles from './AutoEnroll.module.css';

const SEARCH_DELAY_MS = 400;
const ALL_MEMBERS = 999;

/** Chooses who a rule enrols automatically, within its capacity. */
export function AutoEnrollSelectScreen() {
  const { t } = useTranslation(['classes', 'members', 'common']);
  const navigate = useNavigate();
  const dismiss = useDismiss();
  const { ruleId, academyId, ruleTitle, maxCapacity } = useAutoEnrollParams();
  const state = useAutoEnrollSelectStore();
  const [saving, setSaving] = useState(false);
  const current = useAutoEnrollStudents(ruleId === null ? null : academyId, ruleId);
  const { add, remove } = useAutoEnrollChanges(academyId ?? 0, ruleId ?? 0);

  useEffect(() => {
    if (ruleId !== null) useAutoEnrollSelectStore.getState().start(ruleId);
  }, [ruleId]);

  const currentIds = useMemo(() => (current.data ? current.data.map((m) => m.id) : null), [current.data]);
  useEffect(() => {
    if (currentIds && useAutoEnrollSelectStore.getState().selected === null) useAutoEnrollSelectStore.getState().setSelected(currentIds);
  }, [currentIds, state.ruleId]);

  const q = useDebouncedValue(state.search.trim(), SEARCH_DELAY_MS);
  const listParams = useMemo(() => {
    const fromFilters = filtersStateToParams(state.filters);
    return { limit: ALL_MEMBERS, ...fromFilters, ...(q ? { q } : {}), status: fromFilters.status ?? ENROLLABLE_STATUSES };
  }, [q, state.filters]);
  const query = useAcademyUsersCall(ruleId === null ? null : academyId, listParams);

  // Ordered against the list as it stands on the server, so ticking a box does not move the row.
  const members = useMemo(
    () => (query.data && currentIds ? orderEnrollCandidates(query.data.data, new Set(currentIds), academyId) : undefined),
    [query.data, currentIds, academyId],
  );

  const title = t('autoEnroll.title', { title: ruleTitle ?? t('autoEnroll.defaultTitle') });
  if (ruleId === null || academyId === null) {
    return (
      <div className={pickerStyles.screen}>
        <ModalHeader title={title} />
        <EmptyState title={t('autoEnroll.missingRule')} />
      </div>
    );
  }

  const selected = state.selected ?? [];
  const changes = pendingChanges(currentIds ?? [], selected);
  const full = capacityReached(selected.length, maxCapacity);

  const openFilters = () => {
    const filters = useUserFiltersStore.getState();
    filters.setFilters(state.filters);
    filters.setHideStatusFilter(false);
    filters.setOnSelect((chosen) => useAutoEnrollSelectStore.getState().setFilters(chosen));
    state.setReturning(true);
    navigate('/user-filters');
  };

  const save = async () => {
    setSaving(true);
    const outcome = await saveAutoEnrollChanges(
      changes,
      (id) => remove.mutateAsync(id),
      (id) => add.mutateAsync(id),
    );
    setSaving(false);
    if (outcome.failed) {
      // What went through is on the server; the pending counts are taken again against the refreshed list.
      Toast.show({ type: 'error', message: t('autoEnroll.saveFailed') });
      return;
    }
    const parts = [];
    if (outcome.added > 0) parts.push(t('autoEnroll.added', { count: outcome.added }));
    if (outcome.removed > 0) parts.push(t('autoEnroll.removedCount', { count: outcome.removed }));
    if (parts.length > 0) Toast.show({ type: 'success', message: parts.join(', ') });
    dismiss();
  };

  const header = (
    <>
      <div className={pickerStyles.toolbar}>
        <input
          className={pickerStyles.search}
          type="search"
          value={state.search}
          placeholder={t('autoEnroll.searchPlaceholder')}
          aria-label={t('autoEnroll.searchPlaceholder')}
          onChange={(event) => state.setSearch(event.target.value)}
        />
        <button type="button" className={pickerStyles.filterButton} onClick={openFilters} aria-label={t('members:list.filters')}>
          <Icon icon={optionsOutline} size={20} />
          {countActiveFilters(state.filters) > 0 ? <span className={pickerStyles.count}>{countActiveFilters(state.filters)}</span> : null}
        </button>
      </div>
      <div className={styles.summary} data-testid="auto-enroll-select-counts">
        <span className={styles.summaryCount}>
          {maxCapacity === null
            ? t('autoEnroll.selectedCount', { count: selected.length })
            : t('autoEnroll.selectedOf', { count: selected.length, max: maxCapacity })}
        </span>
        {changes.toAdd.length > 0 ? <span className={styles.plus}>{t('autoEnroll.pendingAdd', { count: changes.toAdd.length })}</span> : null}
        {changes.toRemove.length > 0 ? (
          <span className={styles.minus}>{t('autoEnroll.pendingRemove', { count: changes.toRemove.length })}</span>
        ) : null}
        {full ? <span className={styles.full}>{t('autoEnroll.capacityReached')}</span> : null}
      </div>
    </>
  );

  return (
    <div className={pickerStyles.screen}>
      <ModalHeader title={title} />
      <div className={pickerStyles.body}>
        <ListView<Member>
          header={header}
          items={members}
          error={query.isError ? query.error : current.isError ? current.error : undefined}
          onRetry={() => void (query.isError ? query.refetch() : current.refetch())}
          empty={{ title: t('autoEnroll.noMembersTitle'), message: t('autoEnroll.noMembersMessage'), icon: peopleOutline }}
          keyOf={(member) => member.id}
          renderItem={(member) => {
            const isSelected = selected.includes(member.id);
            const blocked = full && !isSelected;
            return (
              <label className={`${pickerStyles.row} ${blocked ? styles.dimmed : ''}`} data-testid="auto-enroll-candidate">
                <input
                  type="checkbox"
                  className={pickerStyles.check}
                  checked={isSelected}
                  disabled={saving || blocked}
                  onChange={() => state.toggle(member.id)}
                />
                <MemberAvatar member={member} />
                <span className={pickerStyles.grow}>
                  <span className={pickerStyles.name}>{fullName(member)}</span>
                  <span className={pickerStyles.badges}>
                    {currentIds?.includes(member.id) ? (
                      <span className={`${pickerStyles.badge} ${pickerStyles.badgeSuccess}`}>{t('autoEnroll.currentBadge')}</span>
                    ) : null}
                    <MemberBadges status={entryIn(member, academyId)?.status} />
                  </span>
                </span>
              </label>
            );
          }}
        />
      </div>
      <StickyButton
        title={t('common:buttons.save')}
        onPress={() => void save()}
        disabled={changes.toAdd.length + changes.toRemove.length === 0 || state.selected === null}
        loading={saving}
      />
    </div>
  );
}
