import { joinMemberPages, nextMemberPage } from './ordering';
import { matchesName } from './nameSearch';
import { toMemberPage, type Member, type MemberPage } from './types';

const member = (id: number, firstName: string, lastName: string, role?: string): Member =>
  ({ id, firstName, lastName, email: '', role }) as Member;

const page = (data: Member[], total: number, pageNumber = 1, limit = 20): MemberPage => ({
  data,
  total,
  page: pageNumber,
  limit,
  totalPages: Math.ceil(total / limit),
});

describe('member pages', () => {
  it('reads the server page and falls back to what was asked', () => {
    expect(toMemberPage({ data: [member(1, 'a', 'b')], meta: { total: 41, page: 2, per_page: 20 } })).toMatchObject({
      total: 41,
      page: 2,
      limit: 20,
      totalPages: 3,
    });
    expect(toMemberPage({ data: [member(1, 'a', 'b')] }, { page: 3 })).toMatchObject({ total: 1, page: 3, limit: 100, totalPages: 1 });
  });

  it.each([
    ['no page yet', [], 1],
    ['more pages to come', [page([], 45)], 2],
    ['every page in', [page([], 45), page([], 45, 2), page([], 45, 3)], undefined],
    ['a single short page', [page([], 3)], undefined],
  ])('next page: %s', (_name, pages, expected) => {
    expect(nextMemberPage(pages as MemberPage[], 20)).toBe(expected);
  });

  it('without a server order puts owners, then professors, then the rest, each by name', () => {
    const pages = [
      page([member(1, 'zoe', 'Abel'), member(2, 'Bruno', 'Costa', 'professor')], 5),
      page([member(3, 'Ana', 'Lima'), member(4, 'Yan', 'Ono', 'Owner'), member(5, 'ana', 'Dias', 'Student')], 5, 2),
    ];
    expect(joinMemberPages(pages, undefined).map((m) => m.id)).toEqual([4, 2, 5, 3, 1]);
    expect(joinMemberPages(pages, 'firstName').map((m) => m.id)).toEqual([1, 2, 3, 4, 5]);
  });
});

describe('matchesName', () => {
  it.each([
    ['jose', true],
    ['JOSÉ SIL', true],
    ['silva', true],
    ['  ', true],
    ['maria', false],
  ])('"%s" against José Silva', (query, expected) => {
    expect(matchesName({ firstName: 'José', lastName: 'Silva' }, query)).toBe(expected);
  });
});
