import { itemsOfPages, nextPageOf } from './paging';

describe('nextPageOf', () => {
  it.each([
    { name: 'more items than fetched so far', info: { page: 1, perPage: 50, total: 120 }, next: 2 },
    { name: 'the last full page', info: { page: 2, perPage: 50, total: 100 }, next: undefined },
    { name: 'a short last page', info: { page: 3, perPage: 50, total: 120 }, next: undefined },
    { name: 'an empty list', info: { page: 1, perPage: 50, total: 0 }, next: undefined },
    { name: 'a page size of 0 from a broken answer', info: { page: 1, perPage: 0, total: 10 }, next: undefined },
    { name: 'a page number of 0', info: { page: 0, perPage: 20, total: 10 }, next: undefined },
  ])('$name gives $next', ({ info, next }) => {
    expect(nextPageOf(info)).toBe(next);
  });
});

describe('itemsOfPages', () => {
  it('joins the pages in order and keeps "not loaded" apart from "empty"', () => {
    expect(itemsOfPages([{ items: [1, 2] }, { items: [3] }])).toEqual([1, 2, 3]);
    expect(itemsOfPages([{ items: [] }])).toEqual([]);
    expect(itemsOfPages(undefined)).toBeUndefined();
  });
});
