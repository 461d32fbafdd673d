import { useEffect, useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { calendarClearOutline, funnelOutline } from 'ionicons/icons';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { ListView } from '@/components/ui/list/ListView';
import { useActiveAcademy, useActiveAcademyId } from '@/features/profile/useRoles';
import { useOwnerClassesPaginated } from '../queries';
import type { ClassRecord } from '../types';
import { ClassFiltersBar } from './ClassFiltersBar';
import { filterClasses, filtersChanged, sortClasses } from './classListRules';
import { OwnerClassRow } from './OwnerClassRow';
import { useOwnerClassesStore } from './ownerClassesStore';
import styles from './OwnerClasses.module.css';

/**
 * The academy's stored classes. The period is asked of the server, which pages
 * through it; search, status, sport and rule apply to what is loaded.
 */
export function CreatedClassesScreen() {
  const { t } = useTranslation('classes');
  const navigate = useNavigate();
  const academyId = useActiveAcademyId();
  const academy = useActiveAcademy();
  const { filters, sortBy } = useOwnerClassesStore();
  const period = useMemo(
    () => ({ start_date: filters.startDate ?? undefined, end_date: filters.endDate ?? undefined }),
    [filters.startDate, filters.endDate],
  );
  const query = useOwnerClassesPaginated(academyId, period);
  const pages = query.data?.pages;
  const shown = useMemo(() => (pages ? sortClasses(filterClasses(pages.flat(), filters), sortBy) : undefined), [pages, filters, sortBy]);

  // When nothing loaded so far passes the filters, later pages may still hold matches.
  const lookFurther = shown?.length === 0 && query.hasNextPage;
  const { fetchNextPage, isFetchingNextPage } = query;
  useEffect(() => {
    if (lookFurther && !isFetchingNextPage) void fetchNextPage();
  }, [lookFurther, isFetchingNextPage, fetchNextPage]);

  const filtered = filtersChanged(filters);
  const empty = filtered
    ? { title: t('ownerClasses.empty.filteredTitle'), message: t('ownerClasses.empty.filteredMessage'), icon: funnelOutline }
    : { title: t('ownerClasses.empty.title'), message: t('ownerClasses.empty.message'), icon: calendarClearOutline };

  return (
    <div className={styles.screen}>
      <DetailHeader title={t('ownerClasses.title')} fullWidth />
      <div className={styles.body}>
        <ListView<ClassRecord>
          header={<ClassFiltersBar sports={academy?.sports ?? []} />}
          items={lookFurther ? undefined : shown}
          keyOf={(item) => item.id}
          renderItem={(item) => <OwnerClassRow item={item} onOpen={(k) => navigate(`/owner/classes/${k.id}`)} />}
          error={query.isError ? query.error : undefined}
          onRetry={() => void query.refetch()}
          empty={empty}
          hasMore={query.hasNextPage}
          isLoadingMore={query.isFetchingNextPage}
          onLoadMore={() => void query.fetchNextPage()}
        />
      </div>
    </div>
  );
}
