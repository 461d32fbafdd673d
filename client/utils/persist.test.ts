import { create } from 'zustand';
import { persistedStore, type Hydratable } from './persist';

interface CounterState extends Hydratable {
  count: number;
  label: string;
  increment: () => void;
}

const KEY = 'test-counter';

function createCounterStore(getStorage?: () => Storage) {
  return create<CounterState>()(
    persistedStore<CounterState, Pick<CounterState, 'count' | 'label'>>(
      (set) => ({ count: 0, label: 'initial', isHydrated: false, increment: () => set((s) => ({ count: s.count + 1 })) }),
      { name: KEY, getStorage, partialize: ({ count, label }) => ({ count, label }) },
    ),
  );
}

beforeEach(() => {
  localStorage.clear();
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe('persistedStore', () => {
  it('restores what an earlier instance saved, without the hydration flag', () => {
    createCounterStore().getState().increment();
    expect(JSON.parse(localStorage.getItem(KEY)!).state).toEqual({ count: 1, label: 'initial' });

    const restarted = createCounterStore();
    expect(restarted.getState()).toMatchObject({ count: 1, isHydrated: true });
  });

  it.each([
    { name: 'text that is not JSON', stored: '{"state": {"count": 4' },
    { name: 'JSON without a state object', stored: '"just text"' },
    { name: 'a state that is a list', stored: '{"state": [1, 2], "version": 0}' },
  ])('starts from initial values and reports hydrated on $name', ({ stored }) => {
    localStorage.setItem(KEY, stored);
    const store = createCounterStore();
    expect(store.getState()).toMatchObject({ count: 0, label: 'initial', isHydrated: true });

    store.getState().increment();
    expect(JSON.parse(localStorage.getItem(KEY)!).state.count).toBe(1);
  });

  it('still reports hydrated and keeps working in memory when storage itself fails', () => {
    const broken = () => {
      throw new DOMException('denied', 'SecurityError');
    };
    const store = createCounterStore(broken);
    expect(store.getState()).toMatchObject({ count: 0, isHydrated: true });
    store.getState().increment();
    expect(store.getState().count).toBe(1);
  });
});
