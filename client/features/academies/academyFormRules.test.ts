import { Config } from '@/constants/Config';
import { changedFields, checkAcademyForm, pickableSports, toggleSportId } from './academyFormRules';

const values = {
  name: ' Lyon BJJ ',
  description: '',
  phone: '',
  email: '',
  website: '',
  instagram_url: '',
  facebook_url: '',
  sportIds: [] as number[],
};

describe('academy edit form', () => {
  it('requires nothing but a name, and sends normalised links with blank ones left out', () => {
    expect(checkAcademyForm({ ...values, instagram_url: '@lyonbjj' })).toEqual({
      errors: {},
      data: {
        name: 'Lyon BJJ',
        description: '',
        phone: '',
        email: '',
        instagram_url: `${Config.instagramBaseUrl}/lyonbjj`,
        sportIds: [],
      },
    });
  });

  it('reports every invalid field at once', () => {
    expect(checkAcademyForm({ ...values, name: ' ', email: 'ana@lyon', website: 'not a site' }).errors).toEqual({
      name: 'required',
      email: 'invalid',
      website: 'invalid',
    });
  });

  it('names the submitted fields that changed, sports compared as a set', () => {
    expect(changedFields({ name: 'Lyon BJJ', phone: null }, { name: 'Lyon BJJ', phone: '', email: 'a@b.fr' })).toEqual(['email']);
    const cases: [unknown, number[], string[]][] = [
      [[1, 3], [3, 1], []],
      [undefined, [], []],
      [[1], [1, 3], ['sportIds']],
      [[1, 3], [1], ['sportIds']],
      [[1], [], ['sportIds']],
    ];
    for (const [stored, sent, changed] of cases) {
      expect(changedFields({ sportIds: stored }, { sportIds: sent })).toEqual(changed);
    }
  });
});

describe('sport chips', () => {
  it('offers every sport but club activities, whatever else their kind', () => {
    const sports = [
      { id: 1, name: 'BJJ', slug: 'jjb', kind: 'combat_sport', canGraduate: true },
      { id: 5, name: 'Conditioning', slug: 'conditioning', kind: 'club_activity', canGraduate: false },
      { id: 7, name: 'Wrestling', slug: 'wrestling', canGraduate: false },
    ];
    expect(pickableSports(sports).map((sport) => sport.id)).toEqual([1, 7]);
    expect(pickableSports(undefined)).toEqual([]);
  });

  it.each([
    [[], 2, [2]],
    [[1, 2, 3], 2, [1, 3]],
    [[1], 2, [1, 2]],
  ])('toggles %j with %i into %j', (chosen, id, expected) => {
    expect(toggleSportId(chosen, id)).toEqual(expected);
  });
});
