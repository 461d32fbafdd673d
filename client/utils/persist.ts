import type { StateCreator, StoreApi } from 'zustand';
import { persist, type PersistOptions, type PersistStorage, type StorageValue } from 'zustand/middleware';
import { safeStorage } from '@/components/ui/safeStorage';

/** Stores that tell the start-up gate when their stored copy has been read. */
export interface Hydratable {
  isHydrated: boolean;
}

function isStorageValue<S>(value: unknown): value is StorageValue<S> {
  if (typeof value !== 'object' || value === null) return false;
  const { state } = value as { state?: unknown };
  return typeof state === 'object' && state !== null && !Array.isArray(state);
}

/**
 * JSON storage over localStorage that never throws. A value that is not valid
 * JSON, or not the shape persist writes, reads as absent, so the store starts
 * from its initial values; zustand's own JSON storage rejects instead, and a
 * rejected read leaves the store unhydrated for good, which would hold the
 * whole client on a blank window. Failed writes (private mode, a full quota)
 * keep the value in memory for this run.
 */
export function lenientJSONStorage<S>(getStorage: () => Storage = () => window.localStorage): PersistStorage<S> {
  const storage = safeStorage(getStorage);
  return {
    getItem: (name) => storage.getJSON(name, isStorageValue<S>),
    // A refused write keeps the value in memory only.
    setItem: (name, value) => void storage.setJSON(name, value),
    removeItem: (name) => storage.remove(name),
  };
}

export type PersistedStoreOptions<T, U> = Omit<PersistOptions<T, U>, 'storage' | 'onRehydrateStorage'> & {
  /** Where the JSON text lives; the page's localStorage unless a test says otherwise. */
  getStorage?: () => Storage;
  /** Runs once the stored copy is in, after `isHydrated` is set. */
  onHydrated?: (state: T) => void;
};

/**
 * zustand `persist` that starts from the initial values whenever the stored
 * copy is missing or unreadable, and sets `isHydrated` in every case.
 *
 * ```ts
 * create<State>()(persistedStore((set) => ({ ...initial, isHydrated: false }), {
 *   name: StorageKeys.design,
 *   partialize: ({ isHydrated: _, ...rest }) => rest,
 * }));
 * ```
 */
export function persistedStore<T extends Hydratable, U = T>(
  initializer: StateCreator<T, [['zustand/persist', unknown]], []>,
  { getStorage, onHydrated, ...options }: PersistedStoreOptions<T, U>,
): StateCreator<T, [], [['zustand/persist', U]]> {
  let store: StoreApi<T> | null = null;
  const capturing: StateCreator<T, [['zustand/persist', unknown]], []> = (set, get, api) => {
    store = api;
    return initializer(set, get, api);
  };
  return persist(capturing, {
    ...options,
    storage: lenientJSONStorage<U>(getStorage),
    onRehydrateStorage: () => (_state, error) => {
      if (error) console.warn(`[Storage] "${options.name}" could not be restored; starting from defaults`, error);
      store?.setState({ isHydrated: true } as Partial<T>);
      if (store) onHydrated?.(store.getState());
    },
  });
}
