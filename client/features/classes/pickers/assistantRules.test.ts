import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import i18n from '@/lib/i18n';
import type { Member } from '@/features/members/types';
import { assistantCandidates, assistantChanges, saveLabel, updatedMessage } from './assistantRules';

describe('assistant changes', () => {
  beforeAll(() => i18n.changeLanguage('en'));
  afterAll(() => i18n.changeLanguage('fr'));
  const t = i18n.getFixedT('en');

  it.each([
    { current: [1, 2], selected: [1, 2], label: 'No changes' },
    { current: [1], selected: [1, 2, 3], label: 'Save (+2)' },
    { current: [1, 2], selected: [], label: 'Save (-2)' },
    { current: [1, 2], selected: [2, 3, 4], label: 'Save (+2, -1)' },
  ])('$current → $selected reads "$label"', ({ current, selected, label }) => {
    expect(saveLabel(t, assistantChanges(current, selected))).toBe(label);
  });

  it.each([
    { current: [], selected: [5, 6], message: 'Assistants updated: 2 added.' },
    { current: [5], selected: [], message: 'Assistants updated: 1 removed.' },
    { current: [5, 6], selected: [6, 7], message: 'Assistants updated: 1 added, 1 removed.' },
  ])('reports "$message"', ({ current, selected, message }) => {
    expect(updatedMessage(t, assistantChanges(current, selected))).toBe(message);
  });
});

describe('members offered as assistants', () => {
  const person = (id: number, firstName: string, lastName: string, email: string) => ({ id, firstName, lastName, email }) as Member;
  const members = [
    person(1, 'Ana', 'Souza', 'ana@dojo.test'),
    person(2, 'Bruno', 'Lima', 'prof@dojo.test'),
    person(3, 'Carla', 'Noël', 'carla@dojo.test'),
    person(4, 'Davi', 'Costa', 'davi@mail.test'),
  ];
  const ids = (found: Member[]) => found.map((m) => m.id);

  it.each([
    { name: 'never the professor, current assistants first', search: '', expected: [3, 1, 4] },
    { name: 'first and last name together, case aside', search: 'ANA SOU', expected: [1] },
    { name: 'accents aside', search: 'noel', expected: [3] },
    { name: 'the e-mail', search: 'mail.test', expected: [4] },
    { name: 'not the professor even when he matches', search: 'prof@', expected: [] },
  ])('$name', ({ search, expected }) => {
    expect(ids(assistantCandidates(members, { professorId: 2, search, current: [3] }))).toEqual(expected);
  });
});
