// Paging as the list endpoints answer it: a page number, its size and the
// total count. The query cache asks for the next page with these.

export interface PageInfo {
  page: number;
  perPage: number;
  total: number;
}

/** The page after this one, or undefined when every item has been fetched. */
export function nextPageOf({ page, perPage, total }: PageInfo): number | undefined {
  if (!(perPage > 0) || !(page > 0)) return undefined;
  return page * perPage < total ? page + 1 : undefined;
}

/** The items of every page fetched so far, in order. */
export function itemsOfPages<T>(pages: ReadonlyArray<{ items: readonly T[] }> | undefined): T[] | undefined {
  return pages?.flatMap((page) => page.items);
}
