import { useEffect, useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useSearchParams } from 'react-router';
import { optionsOutline, peopleOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { EmptyState } from '@/components/ui/list/ListStates';
import { ListView } from '@/components/ui/list/ListView';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { StickyButton } from '@/components/ui/StickyButton';
import { Toast } from '@/components/ui/toast/toastStore';
import { UserRoleStatus } from '@/features/academies/types';
import { countActiveFilters, filtersStateToParams } from '@/features/members/filters';
import { MemberAvatar } from '@/features/members/MemberAvatar';
import { useAcademyUsersCall } from '@/features/members/queries';
import { entryIn, fullName, type Member } from '@/features/members/types';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { useDebouncedValue } from '@/hooks/useDebouncedValue';
import { useClassEnrollSelectStore } from '@/stores/classEnrollSelectStore';
import { useUserFiltersStore } from '@/stores/userFiltersStore';
import { useAssignUserToClass, useClass } from '../queries';
import { ENROLLABLE_STATUSES, enrollEach, enrollSummary, orderEnrollCandidates, parseIdList } from './enrollRules';
import styles from './Pickers.module.css';

const SEARCH_DELAY_MS = 400;
const ALL_MEMBERS = 999;

/** Staff enrol members into a class: `?classId=&academyId=&enrolledIds=4,9`. */
export function EnrollSelectScreen() {
  const { t } = useTranslation(['classes', 'members', 'common']);
  const navigate = useNavigate();
  const dismiss = useDismiss();
  const [params] = useSearchParams();
  const classId = Number(params.get('classId')) || null;
  const activeAcademyId = useActiveAcademyId();
  const academyId = Number(params.get('academyId')) || activeAcademyId;
  const state = useClassEnrollSelectStore();
  const [saving, setSaving] = useState(false);
  const assign = useAssignUserToClass(academyId);
  const klass = useClass(academyId, classId);

  useEffect(() => {
    if (classId !== null) useClassEnrollSelectStore.getState().start(classId);
  }, [classId]);

  const q = useDebouncedValue(state.search.trim(), SEARCH_DELAY_MS);
  const listParams = useMemo(() => {
    const fromFilters = filtersStateToParams(state.filters);
    return { limit: ALL_MEMBERS, ...fromFilters, ...(q ? { q } : {}), status: fromFilters.status ?? ENROLLABLE_STATUSES };
  }, [q, state.filters]);
  const query = useAcademyUsersCall(classId === null ? null : academyId, listParams);

  // The class, once loaded, knows its students better than the address it was opened with.
  const enrolled = useMemo(() => {
    const ids = new Set(parseIdList(params.get('enrolledIds')));
    klass.data?.students?.forEach((student) => ids.add(student.id));
    return ids;
  }, [params, klass.data]);

  const members = useMemo(
    () => (query.data ? orderEnrollCandidates(query.data.data, enrolled, academyId) : undefined),
    [query.data, enrolled, academyId],
  );
  const selected = state.selected.filter((id) => !enrolled.has(id));

  if (classId === null) {
    return (
      <div className={styles.screen}>
        <ModalHeader title={t('enrollSelect.title')} />
        <EmptyState title={t('enrollSelect.missingTitle')} message={t('enrollSelect.missingMessage')} />
      </div>
    );
  }

  const openFilters = () => {
    const filters = useUserFiltersStore.getState();
    filters.setFilters(state.filters);
    filters.setHideStatusFilter(false);
    filters.setOnSelect((chosen) => useClassEnrollSelectStore.getState().setFilters(chosen));
    state.setReturning(true);
    navigate('/user-filters');
  };

  const confirm = async () => {
    setSaving(true);
    const outcome = await enrollEach(selected, (userId) => assign.mutateAsync({ userId, classId }));
    setSaving(false);
    const summary = enrollSummary(t, outcome);
    Toast.show({ type: summary.ok ? (outcome.failed > 0 ? 'info' : 'success') : 'error', message: summary.text });
    dismiss();
  };

  const activeFilters = countActiveFilters(state.filters);
  const header = (
    <>
      <div className={styles.toolbar}>
        <input
          className={styles.search}
          type="search"
          value={state.search}
          placeholder={t('enrollSelect.searchPlaceholder')}
          aria-label={t('enrollSelect.searchPlaceholder')}
          onChange={(event) => state.setSearch(event.target.value)}
        />
        <button type="button" className={styles.filterButton} onClick={openFilters} aria-label={t('members:list.filters')}>
          <Icon icon={optionsOutline} size={20} />
          {activeFilters > 0 ? <span className={styles.count}>{activeFilters}</span> : null}
        </button>
      </div>
      {members ? (
        <p className={styles.muted} data-testid="enroll-counts">
          {[
            t('enrollSelect.countMembers', { count: members.length }),
            t('enrollSelect.countEnrolled', { count: members.filter((m) => enrolled.has(m.id)).length }),
            t('enrollSelect.countSelected', { count: selected.length }),
          ].join(' · ')}
        </p>
      ) : null}
    </>
  );

  return (
    <div className={styles.screen}>
      <ModalHeader title={t('enrollSelect.title')} />
      <div className={styles.body}>
        <ListView<Member>
          header={header}
          items={members}
          error={query.isError ? query.error : undefined}
          onRetry={() => void query.refetch()}
          empty={{ title: t('enrollSelect.emptyTitle'), message: t('enrollSelect.emptyMessage'), icon: peopleOutline }}
          keyOf={(member) => member.id}
          renderItem={(member) => {
            const isEnrolled = enrolled.has(member.id);
            const managed = entryIn(member, academyId)?.status === UserRoleStatus.OwnerManaged;
            return (
              <label className={`${styles.row} ${isEnrolled ? styles.rowLocked : ''}`}>
                <input
                  type="checkbox"
                  className={styles.check}
                  checked={isEnrolled || selected.includes(member.id)}
                  disabled={isEnrolled || saving}
                  onChange={() => state.toggle(member.id)}
                />
                <MemberAvatar member={member} />
                <span className={styles.grow}>
                  <span className={styles.name}>{fullName(member)}</span>
                  <span className={styles.badges}>
                    {isEnrolled ? <span className={`${styles.badge} ${styles.badgeSuccess}`}>{t('enrollSelect.enrolledBadge')}</span> : null}
                    {managed ? <span className={styles.badge}>{t('enrollSelect.managedBadge')}</span> : null}
                  </span>
                </span>
              </label>
            );
          }}
        />
      </div>
      <StickyButton
        title={t('enrollSelect.confirm', { count: selected.length })}
        onPress={() => void confirm()}
        disabled={selected.length === 0}
        loading={saving}
      />
    </div>
  );
}
