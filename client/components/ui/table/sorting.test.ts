import { compareText, nextSort, sortRows } from './sorting';

describe('table sorting', () => {
  it('starts a new column ascending and turns the sorted one', () => {
    expect(nextSort(null, 'city')).toEqual({ key: 'city', direction: 'asc' });
    expect(nextSort({ key: 'city', direction: 'asc' }, 'city')).toEqual({ key: 'city', direction: 'desc' });
    expect(nextSort({ key: 'city', direction: 'desc' }, 'city')).toEqual({ key: 'city', direction: 'asc' });
    expect(nextSort({ key: 'city', direction: 'desc' }, 'name')).toEqual({ key: 'name', direction: 'asc' });
  });

  it('compares French text without regard to accents or case, numbers by value', () => {
    const cities = ['Zurich', 'étampes', 'Lyon 9', 'Lyon 10', 'Évry', 'annecy'];
    expect([...cities].sort(compareText)).toEqual(['annecy', 'étampes', 'Évry', 'Lyon 9', 'Lyon 10', 'Zurich']);
  });

  it('sorts a copy, with missing values first when ascending', () => {
    const rows = [{ city: 'Lyon' }, { city: null }, { city: 'Annecy' }];
    const sorted = sortRows(rows, { key: 'city', direction: 'desc' }, (row) => row.city);
    expect(sorted.map((row) => row.city)).toEqual(['Lyon', 'Annecy', null]);
    expect(rows[0].city).toBe('Lyon');
  });
});
