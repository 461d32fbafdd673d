export type SortDirection = 'asc' | 'desc';

export interface SortState<K extends string = string> {
  key: K;
  direction: SortDirection;
}

/** A click on the sorted column turns its direction; another column starts ascending. */
export function nextSort<K extends string>(current: SortState<K> | null, key: K): SortState<K> {
  if (current?.key === key) return { key, direction: current.direction === 'asc' ? 'desc' : 'asc' };
  return { key, direction: 'asc' };
}

const collator = new Intl.Collator('fr', { sensitivity: 'base', numeric: true });

/** Text compared as a French reader expects: accents and case aside, numbers by value. */
export function compareText(a: string | null | undefined, b: string | null | undefined): number {
  return collator.compare(a ?? '', b ?? '');
}

/** A sorted copy of rows for a table sorted on the client. */
export function sortRows<T, K extends string>(
  rows: readonly T[],
  sort: SortState<K> | null,
  valueOf: (row: T, key: K) => string | number | null | undefined,
): T[] {
  if (!sort) return [...rows];
  const sign = sort.direction === 'asc' ? 1 : -1;
  return [...rows].sort((left, right) => {
    const a = valueOf(left, sort.key);
    const b = valueOf(right, sort.key);
    if (typeof a === 'number' && typeof b === 'number') return sign * (a - b);
    return sign * compareText(a === null || a === undefined ? '' : String(a), b === null || b === undefined ? '' : String(b));
  });
}
