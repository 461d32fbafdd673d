import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useParams } from 'react-router';
import { format } from 'date-fns';
import { calendarOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { DatePicker } from '@/components/ui/datePicker/DatePicker';
import { ListView } from '@/components/ui/list/ListView';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { OptionPicker } from '@/components/ui/OptionPicker';
import { useMemberDetail } from '@/features/members/queries';
import { useActiveAcademy, useActiveAcademyId } from '@/features/profile/useRoles';
import { formatLocaleTimeRange, getDateLocale } from '@/utils/dateLocale';
import { useUserClasses } from '../queries';
import { classEnd, eventDate, hasTitle } from '../schedule';
import type { ClassRecord } from '../types';
import { CARD_DEFAULT_DURATION_MIN, classScreenPath } from './cardFacts';
import {
  hasUserClassFilters,
  memberClassStatus,
  memberLabel,
  NO_USER_CLASS_FILTERS,
  USER_CLASS_STATUSES,
  userClassParams,
  type UserClassFilterState,
} from './userClassRules';
import styles from './Lists.module.css';

const ALL_SPORTS = 0;
const localDay = (iso: string) => (iso ? format(new Date(iso), 'yyyy-MM-dd') : null);

/** A member's classes, newest first, with his standing in each (`/user-classes/{memberId}`). */
export function UserClassesScreen() {
  const { t } = useTranslation(['classes', 'common']);
  const navigate = useNavigate();
  const { id } = useParams();
  const memberId = Number(id) || null;
  const academyId = useActiveAcademyId();
  const academy = useActiveAcademy();
  const member = useMemberDetail(memberId);
  const [filters, setFilters] = useState<UserClassFilterState>(NO_USER_CLASS_FILTERS);
  const params = useMemo(() => userClassParams(filters), [filters]);
  const query = useUserClasses(academyId, memberId, params);
  const items = useMemo(() => query.data?.pages.flatMap((page) => page.data), [query.data]);
  const change = (changes: Partial<UserClassFilterState>) => setFilters((current) => ({ ...current, ...changes }));

  const name = memberLabel(member.data);
  const title = name ? t('userClasses.title', { name }) : t('userClasses.fallbackTitle');
  const sports = academy?.sports ?? [];
  const filtered = hasUserClassFilters(filters);

  const header = (
    <div className={styles.filters}>
      <div className={styles.chips} role="group" aria-label={t('userClasses.statusLabel')}>
        {USER_CLASS_STATUSES.map((status) => (
          <button
            key={status}
            type="button"
            aria-pressed={filters.status === status}
            className={`${styles.chip} ${filters.status === status ? styles.chipOn : ''}`}
            onClick={() => change({ status })}
          >
            {t(`userClasses.status.${status}`)}
          </button>
        ))}
      </div>
      <div className={styles.pair}>
        <DatePicker
          label={t('userClasses.from')}
          placeholder={t('userClasses.anyDate')}
          value={filters.from ?? ''}
          onChange={(iso) => change({ from: localDay(iso) })}
        />
        <DatePicker
          label={t('userClasses.to')}
          placeholder={t('userClasses.anyDate')}
          value={filters.to ?? ''}
          onChange={(iso) => change({ to: localDay(iso) })}
        />
      </div>
      {sports.length > 1 ? (
        <OptionPicker<number>
          label={t('userClasses.sport')}
          placeholder={t('userClasses.allSports')}
          options={[{ value: ALL_SPORTS, label: t('userClasses.allSports') }, ...sports.map((s) => ({ value: s.id, label: s.name }))]}
          value={filters.sportId ?? ALL_SPORTS}
          onChange={(sportId) => change({ sportId: sportId === ALL_SPORTS ? null : sportId })}
        />
      ) : null}
      {filtered ? (
        <div>
          <Button title={t('userClasses.reset')} variant="secondary" size="small" onClick={() => setFilters(NO_USER_CLASS_FILTERS)} />
        </div>
      ) : null}
    </div>
  );

  return (
    <div className={styles.screen}>
      <ModalHeader title={title} />
      <div className={styles.body}>
        <ListView<ClassRecord>
          header={header}
          items={memberId === null ? [] : items}
          error={query.isError ? query.error : undefined}
          onRetry={() => void query.refetch()}
          hasMore={query.hasNextPage}
          isLoadingMore={query.isFetchingNextPage}
          onLoadMore={() => void query.fetchNextPage()}
          empty={
            filtered
              ? { title: t('userClasses.emptyFiltered'), message: t('userClasses.emptyFilteredHint'), icon: calendarOutline }
              : { title: t('userClasses.empty'), icon: calendarOutline }
          }
          keyOf={(k) => k.id}
          renderItem={(k) => <UserClassRow klass={k} onOpen={() => navigate(classScreenPath(k.id, academyId))} />}
        />
      </div>
    </div>
  );
}

function UserClassRow({ klass, onOpen }: { klass: ClassRecord; onOpen: () => void }) {
  const { t } = useTranslation('classes');
  const start = eventDate(klass);
  const status = memberClassStatus(klass);
  return (
    <button type="button" className={styles.row} onClick={onOpen} data-testid="user-class-row">
      <span className={styles.grow}>
        <span className={styles.rowTitle}>{hasTitle(klass) ? klass.title : t('classCard.untitled', { id: klass.id })}</span>
        <span className={styles.rowDetail}>
          {start
            ? `${format(start, 'EEE d MMM yyyy', { locale: getDateLocale() })} · ${formatLocaleTimeRange(start, classEnd(start, klass.duration_min, CARD_DEFAULT_DURATION_MIN))}`
            : t('classCard.noTime')}
        </span>
      </span>
      <span className={`${styles.status} ${styles[`status_${status}`] ?? ''}`}>{t(`userClasses.status.${status}`)}</span>
    </button>
  );
}
