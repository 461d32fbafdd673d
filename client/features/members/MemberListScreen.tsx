import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { addOutline, closeOutline, optionsOutline, peopleOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { Icon } from '@/components/ui/Icon';
import { ListView } from '@/components/ui/list/ListView';
import { UserRoleStatus } from '@/features/academies/types';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { useProfileStore } from '@/stores/profileStore';
import { useUserFiltersStore } from '@/stores/userFiltersStore';
import { BeltText } from './BeltText';
import { countActiveFilters, filterChips, filtersStateToParams, withoutChip, type FilterChip, type UserFilters } from './filters';
import { MemberActionButtons } from './MemberActionButtons';
import { MemberAvatar } from './MemberAvatar';
import { MemberBadges } from './MemberBadges';
import { MemberTable } from './MemberTable';
import { memberActions } from './memberRules';
import { memberPageSize } from './ordering';
import { useMemberList, type MemberListKind } from './queries';
import { entryIn, fullName, roleKeyOf, type Member } from './types';
import { useMemberActions } from './useMemberActions';
import styles from './Members.module.css';
import { useDebouncedValue } from '@/hooks/useDebouncedValue';

export const SEARCH_DELAY_MS = 400;

export interface MemberListScreenProps {
  kind: MemberListKind;
  title: string;
  academyId: number | null;
  viewerIsOwner: boolean;
  initialFilters: UserFilters;
  /** Shows the back arrow on wide windows too (opened from the dashboard). */
  showBack?: boolean;
  onNewUser?: () => void;
}

/** The academy's members: search, filters, and the actions the viewer may take. */
export function MemberListScreen({ kind, title, academyId, viewerIsOwner, initialFilters, showBack = false, onNewUser }: MemberListScreenProps) {
  const { t } = useTranslation(['members', 'common']);
  const navigate = useNavigate();
  const { isDesktop, isMobile } = useResponsiveLayout();
  const [search, setSearch] = useState('');
  const [filters, setFilters] = useState<UserFilters>(initialFilters);
  const q = useDebouncedValue(search.trim(), SEARCH_DELAY_MS);
  const hideStatus = !viewerIsOwner;
  const params = useMemo(() => ({ ...(q ? { q } : {}), ...filtersStateToParams(filters) }), [q, filters]);
  const pageSize = memberPageSize(isDesktop);
  const { query, members, total } = useMemberList(kind, academyId, params, pageSize);
  const actions = useMemberActions(academyId, kind === 'owner' ? 'toast' : 'alert');
  const viewerId = useProfileStore((state) => state.user?.id ?? null);

  const shown = useMemo(() => {
    if (!members || viewerIsOwner) return members;
    const hidden: string[] = [UserRoleStatus.Blocked, UserRoleStatus.OwnerManaged];
    return members.filter((member) => !hidden.includes(String(entryIn(member, academyId)?.status)));
  }, [members, viewerIsOwner, academyId]);

  const openFilters = () => {
    const store = useUserFiltersStore.getState();
    store.setFilters(filters);
    store.setHideStatusFilter(hideStatus);
    store.setOnSelect(setFilters);
    navigate('/user-filters');
  };

  // Only the owner's table opens the profile inside the owner's area.
  const openMember = (member: Member) => navigate(`/profile/${member.id}${kind === 'owner' && !isMobile ? '?layout=owner' : ''}`);
  const activeCount = countActiveFilters(filters);
  const countShown = viewerIsOwner ? total : query.hasNextPage ? total : shown?.length;

  const header = (
    <>
      <div className={styles.toolbar}>
        <input
          className={styles.search}
          type="search"
          value={search}
          placeholder={t('list.searchPlaceholder')}
          aria-label={t('list.searchPlaceholder')}
          onChange={(event) => setSearch(event.target.value)}
        />
        <button type="button" className={styles.filterButton} onClick={openFilters} aria-label={t('list.filters')}>
          <Icon icon={optionsOutline} size={20} />
          {!isMobile ? <span>{t('list.filters')}</span> : null}
          {activeCount > 0 ? <span className={styles.count}>{activeCount}</span> : null}
        </button>
        {onNewUser ? <Button title={t('list.newUser')} leftIcon={addOutline} size="small" onClick={onNewUser} /> : null}
      </div>
      <FilterChips filters={filters} onChange={setFilters} />
      {countShown !== undefined ? <p className={styles.muted}>{t('list.count', { count: countShown })}</p> : null}
    </>
  );

  const viewerActions = (member: Member) => (viewerIsOwner ? memberActions(member, academyId, viewerIsOwner, viewerId) : null);
  const list = {
    items: shown,
    error: query.isError ? query.error : undefined,
    onRetry: () => void query.refetch(),
    hasMore: query.hasNextPage,
    isLoadingMore: query.isFetchingNextPage,
    onLoadMore: () => void query.fetchNextPage(),
    empty: { title: t('list.emptyTitle'), message: t('list.emptyMessage'), icon: peopleOutline },
  };

  return (
    <div className={styles.screen}>
      <DetailHeader title={title} hideBackOnWide={!showBack} fullWidth />
      <div className={styles.body}>
        {isDesktop && shown && shown.length > 0 ? (
          <>
            {header}
            <MemberTable
              label={title}
              members={shown}
              academyId={academyId}
              filters={filters}
              onSort={(orderBy, orderDir) => setFilters({ ...filters, orderBy, orderDir })}
              onOpen={openMember}
              renderActions={(member) => {
                const allowed = viewerActions(member);
                return allowed ? <MemberActionButtons member={member} allowed={allowed} run={actions} /> : null;
              }}
            />
            {query.hasNextPage ? (
              <Button title={t('common:list.loadMore')} variant="secondary" size="small" loading={query.isFetchingNextPage} onClick={() => void query.fetchNextPage()} />
            ) : null}
          </>
        ) : (
          <ListView<Member>
            {...list}
            header={header}
            keyOf={(member) => member.id}
            renderItem={(member) => {
              const entry = entryIn(member, academyId);
              const allowed = viewerActions(member);
              return (
                <div className={styles.row} data-testid="member-row">
                  <button type="button" className={styles.rowMain} onClick={() => openMember(member)}>
                    <MemberAvatar member={member} />
                    <span className={styles.grow}>
                      <span className={styles.name}>{fullName(member)}</span>
                      <span className={styles.muted}>
                        {t(`roles.${roleKeyOf(entry?.role ?? member.role)}`)}
                        {member.beltColor ? ' · ' : ''}
                        {member.beltColor ? <BeltText code={member.beltColor} /> : null}
                      </span>
                      <span className={styles.badges}>
                        <MemberBadges status={entry?.status} />
                      </span>
                    </span>
                  </button>
                  {allowed ? <MemberActionButtons member={member} allowed={allowed} run={actions} /> : null}
                </div>
              );
            }}
          />
        )}
      </div>
    </div>
  );
}

function FilterChips({ filters, onChange }: { filters: UserFilters; onChange: (filters: UserFilters) => void }) {
  const { t } = useTranslation('members');
  const chips = filterChips(filters);
  if (chips.length === 0) return null;
  const label = (chip: FilterChip) => {
    switch (chip.kind) {
      case 'gender':
        return t(`gender.${chip.value}`);
      case 'grade':
        return <BeltText code={chip.value} />;
      case 'status':
        return t(`status.${chip.value}`);
      case 'ageCategory':
        return t(`ageCategories.${chip.value}`);
      case 'years':
        return t('filters.born', { start: chip.start, end: chip.end });
    }
  };
  return (
    <div className={styles.chips}>
      {chips.map((chip) => (
        <button
          key={`${chip.kind}-${'value' in chip ? chip.value : chip.start}`}
          type="button"
          className={styles.chip}
          aria-label={t('filters.removeChip')}
          onClick={() => onChange(withoutChip(filters, chip))}
        >
          {label(chip)}
          <Icon icon={closeOutline} size={14} />
        </button>
      ))}
    </div>
  );
}
