import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import i18n from '@/lib/i18n';
import type { Member } from '@/features/members/types';
import { enrollEach, enrollSummary, orderEnrollCandidates, parseIdList } from './enrollRules';

const ACADEMY = 7;
const member = (id: number, firstName: string, lastName: string, status = 'validated') =>
  ({ id, firstName, lastName, user_roles: [{ academy_id: ACADEMY, status }] }) as unknown as Member;

describe('order of the members to enrol', () => {
  const zoe = member(1, 'zoé', 'Martin');
  const adam = member(2, 'Adam', 'Roux');
  const bea = member(3, 'Béa', 'Lenoir', 'owner_managed');
  const carl = member(4, 'carl', 'Dupont');
  const anna = member(5, 'Anna', 'Zed', 'owner_managed');

  it.each([
    { name: 'by first and last name, case aside', enrolled: [], expected: [5, 3, 2, 4, 1] },
    { name: 'enrolled first, then managed accounts', enrolled: [1, 4], expected: [4, 1, 5, 3, 2] },
    { name: 'an enrolled managed account counts as enrolled', enrolled: [3], expected: [3, 5, 2, 4, 1] },
  ])('$name', ({ enrolled, expected }) => {
    const ordered = orderEnrollCandidates([zoe, adam, bea, carl, anna], new Set(enrolled), ACADEMY);
    expect(ordered.map((m) => m.id)).toEqual(expected);
  });

  it('reads the enrolled ids of the address and ignores the rest', () => {
    expect(parseIdList('4, 9,,x,-2,12')).toEqual([4, 9, 12]);
    expect(parseIdList(null)).toEqual([]);
  });
});

describe('enrolling one after another', () => {
  beforeAll(() => i18n.changeLanguage('en'));
  afterAll(() => i18n.changeLanguage('fr'));
  const t = i18n.getFixedT('en');

  it('goes on after a failure and reports what made it', async () => {
    const tried: number[] = [];
    const outcome = await enrollEach([1, 2, 3, 4, 5], async (id) => {
      tried.push(id);
      if (id === 2 || id === 4) throw new Error('refused');
    });
    expect(tried).toEqual([1, 2, 3, 4, 5]);
    expect(outcome).toEqual({ succeeded: 3, failed: 2 });
    expect(enrollSummary(t, outcome)).toEqual({ ok: true, text: '3 members enrolled (2 errors)' });
  });

  it.each([
    { outcome: { succeeded: 1, failed: 0 }, expected: { ok: true, text: '1 member enrolled' } },
    { outcome: { succeeded: 4, failed: 1 }, expected: { ok: true, text: '4 members enrolled (1 error)' } },
    { outcome: { succeeded: 0, failed: 3 }, expected: { ok: false, text: 'Unable to enroll members' } },
  ])('$outcome.succeeded enrolled, $outcome.failed failed', ({ outcome, expected }) => {
    expect(enrollSummary(t, outcome)).toEqual(expected);
  });
});
