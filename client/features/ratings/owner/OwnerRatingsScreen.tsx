import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { ellipsisVertical, schoolOutline, star } from 'ionicons/icons';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { Icon } from '@/components/ui/Icon';
import { IconButton } from '@/components/ui/IconButton';
import { EmptyState, ErrorState, ListSkeleton } from '@/components/ui/list/ListStates';
import { DataTable, type Column } from '@/components/ui/table/DataTable';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { formatDate } from '../display/dates';
import { useRatedClasses, type RatedClass } from '../queries';
import { classDateOf, participantsOf } from './ratedClass';
import styles from '../Ratings.module.css';

/** `/owner/ratings`: the academy's classes that have ratings, 20 at a time. */
export function OwnerRatingsScreen() {
  const { t } = useTranslation('ratings');
  const navigate = useNavigate();
  const { isMobile } = useResponsiveLayout();
  const academyId = useActiveAcademyId();
  const query = useRatedClasses(academyId);
  const classes = query.data?.pages.flatMap((page) => (Array.isArray(page) ? page : []));
  const open = (cls: RatedClass) => navigate(`/owner/ratings/${cls.id}`);
  const titleOf = (cls: RatedClass) => cls.title || t('owner.untitled');
  const dateOf = (cls: RatedClass) => formatDate(classDateOf(cls), 'd MMM yyyy') ?? t('common.unknownDate');
  const loadMore = () => {
    if (query.hasNextPage && !query.isFetchingNextPage && !query.isFetching) void query.fetchNextPage();
  };

  let body;
  if (classes === undefined) {
    body = query.isError ? (
      <ErrorState error={query.error} onRetry={() => void query.refetch()} />
    ) : (
      <div className={styles.list}>
        <p className={styles.muted}>{t('owner.loadingClasses')}</p>
        <ListSkeleton rows={4} />
      </div>
    );
  } else if (classes.length === 0) {
    body = <EmptyState title={t('owner.emptyTitle')} message={t('owner.emptyMessage')} icon={schoolOutline} />;
  } else if (isMobile) {
    body = (
      <>
        <p className={styles.muted}>{t('owner.intro')}</p>
        <ul className={styles.list}>
          {classes.map((cls) => (
            <li key={cls.id}>
              <button type="button" className={`${styles.expandable} ${styles.rowButton}`} onClick={() => open(cls)}>
                <span className={styles.rowMain}>
                  <span className={styles.rowTitle}>{titleOf(cls)}</span>
                  <span className={styles.muted}>
                    {t('owner.participants', { count: participantsOf(cls) })} · {dateOf(cls)}
                  </span>
                </span>
                <RatingCell value={cls.average_rating} />
              </button>
            </li>
          ))}
        </ul>
      </>
    );
  } else {
    const columns: Column<RatedClass>[] = [
      { id: 'title', title: t('owner.colClass'), cell: (cls) => <span className={styles.strong}>{titleOf(cls)}</span> },
      { id: 'participants', title: t('owner.colParticipants'), cell: participantsOf, align: 'center' },
      { id: 'date', title: t('owner.colDate'), cell: dateOf },
      { id: 'rating', title: t('owner.colRating'), cell: (cls) => <RatingCell value={cls.average_rating} />, align: 'center' },
      { id: 'menu', title: t('owner.colActions'), cell: (cls) => <RowMenu onView={() => open(cls)} />, align: 'end', width: '80px' },
    ];
    body = <DataTable label={t('owner.title')} columns={columns} rows={classes} rowKey={(cls) => cls.id} onRowPress={open} />;
  }

  return (
    <div className={styles.screen}>
      <DetailHeader title={t('owner.title')} hideBackOnWide fullWidth />
      <div className={styles.wideBody}>
        {body}
        {classes?.length && query.hasNextPage ? <EndSentinel onReached={loadMore} /> : null}
        {query.isFetchingNextPage ? <ListSkeleton rows={1} /> : null}
      </div>
    </div>
  );
}

function RatingCell({ value }: { value: number | null | undefined }) {
  if (typeof value !== 'number') return <span>-</span>;
  return (
    <span className={styles.row} style={{ gap: 4, justifyContent: 'center' }}>
      <Icon icon={star} size={14} color="var(--color-warning)" />
      <span className={styles.strong}>{value.toFixed(1)}</span>
    </span>
  );
}

function RowMenu({ onView }: { onView: () => void }) {
  const { t } = useTranslation('ratings');
  const [open, setOpen] = useState(false);
  return (
    // The row opens the class on click: the menu keeps its clicks to itself.
    <div className={styles.tableMenu} onClick={(event) => event.stopPropagation()} onKeyDown={(event) => event.stopPropagation()}>
      <IconButton icon={ellipsisVertical} label={t('owner.rowMenu')} onPress={() => setOpen((v) => !v)} size={18} />
      {open ? (
        <div className={styles.menu} role="menu">
          <button type="button" role="menuitem" className={styles.menuItem} onClick={onView}>
            {t('owner.viewDetails')}
          </button>
        </div>
      ) : null}
    </div>
  );
}

/** Asks for more once the end of the list is within half a screen. */
function EndSentinel({ onReached }: { onReached: () => void }) {
  const ref = useRef<HTMLDivElement>(null);
  const latest = useRef(onReached);
  useEffect(() => {
    latest.current = onReached;
  });
  useEffect(() => {
    const element = ref.current;
    if (!element || typeof IntersectionObserver === 'undefined') return;
    const observer = new IntersectionObserver((entries) => {
      if (entries.some((entry) => entry.isIntersecting)) latest.current();
    }, { rootMargin: '0px 0px 50% 0px' });
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return <div ref={ref} style={{ height: 1 }} data-testid="list-end" />;
}
