// The one way the client touches the page's storage. Storage can be missing
// (a locked-down web view), refuse writes (private mode, a full quota) or hold
// text another version wrote; none of that may break a screen, so nothing
// here throws: reads answer null and writes answer false.

export interface SafeStorage {
  /** The text under `key`; null when absent or when the storage cannot be read. */
  get(key: string): string | null;
  /** False when the storage refused the write; the caller keeps the value in memory for this run. */
  set(key: string, value: string): boolean;
  remove(key: string): void;
  /** The JSON value under `key`; null when absent, not JSON, or not what `accept` takes. */
  getJSON<T>(key: string, accept?: (value: unknown) => value is T): T | null;
  setJSON(key: string, value: unknown): boolean;
}

export function safeStorage(getStorage: () => Storage): SafeStorage {
  const get = (key: string): string | null => {
    try {
      return getStorage().getItem(key);
    } catch {
      return null;
    }
  };
  const set = (key: string, value: string): boolean => {
    try {
      getStorage().setItem(key, value);
      return true;
    } catch {
      return false;
    }
  };
  return {
    get,
    set,
    remove: (key) => {
      try {
        getStorage().removeItem(key);
      } catch {
        // Nothing stored that could be removed.
      }
    },
    getJSON: <T>(key: string, accept?: (value: unknown) => value is T): T | null => {
      const text = get(key);
      if (text === null) return null;
      try {
        const value: unknown = JSON.parse(text);
        if (accept) return accept(value) ? value : null;
        return value as T;
      } catch {
        return null;
      }
    },
    setJSON: (key, value) => {
      let text: string;
      try {
        text = JSON.stringify(value);
      } catch {
        return false;
      }
      return set(key, text);
    },
  };
}

/** Kept across restarts of the client. */
export const safeLocalStorage = safeStorage(() => window.localStorage);
/** Kept for this tab only, across reloads (a restart at a path is one). */
export const safeSessionStorage = safeStorage(() => window.sessionStorage);
