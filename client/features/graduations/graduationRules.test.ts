import i18n from '@/lib/i18n';
import { useReferenceDataStore } from '@/stores/referenceDataStore';
import {
  calendarDayToLocalDate,
  categoryOnceLoaded,
  editGraduationPath,
  graduationBody,
  readGraduationFormParams,
  validateGraduationForm,
  type GraduationFormValues,
} from './formRules';
import { graduationLabel, timelineOrder } from './historyRules';
import { canManageUserGraduations } from './permissions';
import type { Graduation } from './types';

const filled: GraduationFormValues = {
  sportId: 1,
  beltColor: 'Blue',
  stripes: 2,
  dateAwarded: '2025-06-01T00:00:00.000Z',
  awardedBy: '',
  notes: '',
};

describe('graduation form rules', () => {
  it.each([
    [{}, {}],
    [{ sportId: null }, { sportId: 'form.sportRequired' }],
    [{ beltColor: ' ' }, { beltColor: 'form.beltRequired' }],
    [{ stripes: 5 }, { stripes: 'form.stripes' }],
    [{ stripes: -1 }, { stripes: 'form.stripes' }],
    [{ dateAwarded: '' }, { dateAwarded: 'form.dateRequired' }],
    [{ dateAwarded: 'soon' }, { dateAwarded: 'form.dateRequired' }],
  ])('%o gives %o', (changes, errors) => {
    expect(validateGraduationForm({ ...filled, ...changes })).toEqual(errors);
  });

  it('leaves empty texts out of the body and trims the others', () => {
    expect(graduationBody({ ...filled, sportId: 1, awardedBy: '  ', notes: '' })).toEqual({
      sportId: 1,
      beltColor: 'Blue',
      stripes: 2,
      dateAwarded: '2025-06-01T00:00:00.000Z',
    });
    expect(graduationBody({ ...filled, sportId: 1, awardedBy: ' Prof. Ana ', notes: 'Open mat' })).toMatchObject({
      awardedBy: 'Prof. Ana',
      notes: 'Open mat',
    });
  });

  const grades = [
    { id: 1, code: 'Grey', name: 'Grey', isChildGrade: true },
    { id: 2, code: 'Blue', name: 'Blue', isAdultGrade: true },
    { id: 3, code: 'White', name: 'White', isChildGrade: true, isAdultGrade: true },
  ];
  const thisYear = new Date().getFullYear();
  const child = `${thisYear - 10}-05-01`;
  const adult = `${thisYear - 30}-05-01`;

  it.each([
    // grades, prefilled belt, editing, birthday → category
    ['Grey', true, adult, 'child'],
    ['Blue', true, child, 'adult'],
    ['White', true, child, 'child'],
    ['White', true, null, 'adult'],
    ['Unknown', true, child, undefined],
    ['', false, child, 'child'],
    ['', false, adult, 'adult'],
    ['', false, null, undefined],
  ])('editing %s (%s), born %s: %s', (belt, editing, birthday, category) => {
    expect(categoryOnceLoaded(grades, belt, editing, birthday)).toBe(category);
  });

  it('prefills the edit form with every field of the graduation, texts encoded', () => {
    const graduation = {
      id: 7,
      sportId: 3,
      beltColor: 'Black2',
      dateAwarded: '2020-01-31T10:00:00.000Z',
      awardedBy: 'Prof. João & Cia',
      notes: 'Line one\nline two?',
    };
    const path = editGraduationPath(12, graduation);
    expect(path.startsWith('/graduation-form?')).toBe(true);
    const params = readGraduationFormParams(new URLSearchParams(path.split('?')[1]));
    expect(params).toEqual({
      signup: false,
      userId: 12,
      graduationId: 7,
      birthday: null,
      prefill: {
        sportId: 3,
        beltColor: 'Black2',
        stripes: 0,
        dateAwarded: new Date(2020, 0, 31).toISOString(),
        awardedBy: 'Prof. João & Cia',
        notes: 'Line one\nline two?',
      },
    });
  });

  describe.each(['Asia/Tokyo', 'America/Los_Angeles', 'UTC'])('in %s', (zone) => {
    const before = process.env.TZ;
    beforeAll(() => {
      process.env.TZ = zone;
    });
    afterAll(() => {
      process.env.TZ = before;
    });

    it('keeps the day awarded the same through the form, the server and the timeline', () => {
      // The picker answers local midnight of the chosen day.
      const picked = new Date(2024, 8, 1).toISOString();
      const sent = graduationBody({ ...filled, sportId: 1, dateAwarded: picked }).dateAwarded;
      expect(sent).toBe('2024-09-01T00:00:00.000Z');
      // The server answers the day at midnight UTC; editing and showing it must not move it.
      const prefilled = readGraduationFormParams(new URLSearchParams({ dateAwarded: sent })).prefill.dateAwarded;
      expect(graduationBody({ ...filled, sportId: 1, dateAwarded: prefilled }).dateAwarded).toBe(sent);
      const shown = calendarDayToLocalDate(sent);
      expect([shown?.getFullYear(), shown?.getMonth(), shown?.getDate()]).toEqual([2024, 8, 1]);
    });
  });

  it('reads sign-up mode and ignores ids and stripes that make no sense', () => {
    const params = readGraduationFormParams(new URLSearchParams('mode=signup&birthday=2012-02-02&userId=abc&stripes=9'));
    expect(params).toMatchObject({ signup: true, userId: null, graduationId: null, birthday: '2012-02-02' });
    expect(params.prefill.stripes).toBe(0);
  });
});

describe('graduation history rules', () => {
  beforeAll(() => i18n.changeLanguage('en'));
  afterAll(() => i18n.changeLanguage('fr'));
  beforeEach(() => useReferenceDataStore.setState({ gradesBySlug: {} }));
  const t = i18n.t.bind(i18n);

  it.each([
    [{ beltColor: 'Blue', stripes: 2 }, undefined, 'Blue · 2 stripes'],
    [{ beltColor: 'Blue', stripes: 1 }, undefined, 'Blue · 1 stripe'],
    [{ beltColor: 'Blue' }, undefined, 'Blue'],
    [{ beltColor: 'Blue', stripes: 0 }, [{ id: 1, code: 'Blue', name: 'Azul' }], 'Azul'],
    [{ beltColor: 'Mauve', stripes: 3 }, [], 'Mauve · 3 stripes'],
  ])('%o reads %s', (graduation, grades, label) => {
    expect(graduationLabel(graduation, grades, t)).toBe(label);
  });

  it('orders the timeline newest first', () => {
    const at = (id: number, dateAwarded: string): Graduation => ({ id, sportId: 1, beltColor: 'Blue', dateAwarded });
    const ordered = timelineOrder([at(1, '2019-01-01T00:00:00Z'), at(2, '2023-05-01T00:00:00Z'), at(3, '2021-01-01T00:00:00Z')]);
    expect(ordered.map((graduation) => graduation.id)).toEqual([2, 3, 1]);
  });

  it.each([
    // signed-in id, shown id, manager, active academy → may manage
    [5, 5, false, null, true],
    [5, 6, false, 1, false],
    [5, 6, true, null, false],
    [5, 6, true, 1, true],
    [null, 6, true, 1, true],
  ])('signed in as %s viewing %s (manager %s, academy %s): %s', (signedIn, userId, manager, academy, allowed) => {
    expect(canManageUserGraduations(signedIn ? { id: signedIn } : null, userId, manager, academy)).toBe(allowed);
  });
});
