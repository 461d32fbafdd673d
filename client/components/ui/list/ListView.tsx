import { useEffect, useRef, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import type { InfiniteData, UseInfiniteQueryResult } from '@tanstack/react-query';
import { Button } from '../Button';
import { itemsOfPages } from './paging';
import { EmptyState, ErrorState, ListSkeleton, type EmptyStateProps } from './ListStates';
import styles from './List.module.css';

export interface ListViewProps<T> {
  /** Drawn above every state (title, filters), so it stays while the list loads or fails. */
  header?: ReactNode;
  /** Undefined until the first page is in; an empty array is an empty list. */
  items: readonly T[] | undefined;
  keyOf: (item: T) => string | number;
  renderItem: (item: T) => ReactNode;
  /** The failure of the last fetch, if it failed. */
  error?: unknown;
  onRetry: () => void;
  empty: EmptyStateProps;
  hasMore?: boolean;
  isLoadingMore?: boolean;
  onLoadMore?: () => void;
  skeletonRows?: number;
}

/**
 * The list screen pattern: header, then exactly one of skeleton, error with
 * retry, empty state, or the items with the next page fetched when the end of
 * the list comes into view (and by a button, for keyboards).
 */
export function ListView<T>({
  header,
  items,
  keyOf,
  renderItem,
  error,
  onRetry,
  empty,
  hasMore = false,
  isLoadingMore = false,
  onLoadMore,
  skeletonRows,
}: ListViewProps<T>) {
  let body: ReactNode;
  if (items === undefined) body = error ? <ErrorState error={error} onRetry={onRetry} /> : <ListSkeleton rows={skeletonRows} />;
  else if (items.length === 0) body = <EmptyState {...empty} />;
  else
    body = (
      <>
        <ul className={styles.items}>
          {items.map((item) => (
            <li key={keyOf(item)}>{renderItem(item)}</li>
          ))}
        </ul>
        {isLoadingMore ? <ListSkeleton rows={1} /> : null}
        {error && !isLoadingMore ? <ErrorState error={error} onRetry={onLoadMore && hasMore ? onLoadMore : onRetry} /> : null}
        {hasMore && onLoadMore && !isLoadingMore && !error ? <LoadMore onLoadMore={onLoadMore} /> : null}
      </>
    );
  return (
    <div className={styles.list}>
      {header}
      {body}
    </div>
  );
}

function LoadMore({ onLoadMore }: { onLoadMore: () => void }) {
  const { t } = useTranslation();
  const sentinel = useRef<HTMLDivElement>(null);
  const latest = useRef(onLoadMore);
  useEffect(() => {
    latest.current = onLoadMore;
  }, [onLoadMore]);

  useEffect(() => {
    const element = sentinel.current;
    if (!element || typeof IntersectionObserver === 'undefined') return;
    const observer = new IntersectionObserver((entries) => {
      if (entries.some((entry) => entry.isIntersecting)) latest.current();
    });
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  return (
    <div ref={sentinel} className={styles.more}>
      <Button title={t('common:list.loadMore')} variant="secondary" size="small" onClick={onLoadMore} />
    </div>
  );
}

/** The list props of a paged query whose pages carry `items`. */
export function infiniteListProps<T>(
  query: UseInfiniteQueryResult<InfiniteData<{ items: readonly T[] }>, unknown>,
): Pick<ListViewProps<T>, 'items' | 'error' | 'onRetry' | 'hasMore' | 'isLoadingMore' | 'onLoadMore'> {
  return {
    items: itemsOfPages(query.data?.pages),
    error: query.isError ? query.error : undefined,
    onRetry: () => void query.refetch(),
    hasMore: query.hasNextPage,
    isLoadingMore: query.isFetchingNextPage,
    onLoadMore: () => void query.fetchNextPage(),
  };
}
