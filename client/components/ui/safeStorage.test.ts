import { safeStorage } from './safeStorage';

function failing(message: string): Storage {
  const fail = () => {
    throw new DOMException(message, 'QuotaExceededError');
  };
  return { getItem: fail, setItem: fail, removeItem: fail, clear: fail, key: fail, length: 0 };
}

describe('safeStorage', () => {
  beforeEach(() => localStorage.clear());

  it('reads back what it wrote, as text and as JSON', () => {
    const store = safeStorage(() => localStorage);
    expect(store.set('flag', 'true')).toBe(true);
    expect(store.setJSON('record', { count: 2 })).toBe(true);
    expect(store.get('flag')).toBe('true');
    expect(store.getJSON('record')).toEqual({ count: 2 });
    store.remove('flag');
    expect(store.get('flag')).toBeNull();
  });

  it.each([
    { name: 'no storage at all', getStorage: (): Storage => { throw new Error('SecurityError'); } },
    { name: 'a storage that refuses everything', getStorage: () => failing('quota') },
  ])('with $name reads null, reports refused writes and never throws', ({ getStorage }) => {
    const store = safeStorage(getStorage);
    expect(store.get('key')).toBeNull();
    expect(store.getJSON('key')).toBeNull();
    expect(store.set('key', 'value')).toBe(false);
    expect(store.setJSON('key', { a: 1 })).toBe(false);
    expect(() => store.remove('key')).not.toThrow();
  });

  it.each([
    { name: 'text that is not JSON', stored: '{"count": 2', expected: null },
    { name: 'JSON of the wrong shape', stored: '[1, 2]', expected: null },
    { name: 'JSON of the right shape', stored: '{"count": 2}', expected: { count: 2 } },
  ])('reads $name as $expected', ({ stored, expected }) => {
    localStorage.setItem('record', stored);
    const isRecord = (value: unknown): value is { count: number } =>
      typeof value === 'object' && value !== null && !Array.isArray(value);
    expect(safeStorage(() => localStorage).getJSON('record', isRecord)).toEqual(expected);
  });

  it('refuses a value JSON cannot write instead of throwing', () => {
    const cyclic: { self?: unknown } = {};
    cyclic.self = cyclic;
    expect(safeStorage(() => localStorage).setJSON('record', cyclic)).toBe(false);
  });
});
