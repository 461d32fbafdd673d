import { create } from 'zustand';
import { DEFAULT_THEME_VARIANT, type ThemeMode } from '@/constants/Colors';
import { parseStoredMode } from '@/components/theme/themeRules';
import { StorageKeys } from '@/constants/storageKeys';
import { safeLocalStorage } from '@/components/ui/safeStorage';

export const THEME_MODE_KEY = StorageKeys.themeMode;
export const THEME_VARIANT_KEY = StorageKeys.themeVariant;

interface ThemeState {
  mode: ThemeMode;
  /** The stored global variant exactly as stored, even when no variant bears that key. */
  globalVariant: string;
  hydrate: () => void;
  setMode: (mode: ThemeMode) => void;
  setGlobalVariant: (variant: string) => void;
}

const read = (key: string) => safeLocalStorage.get(key);
// Losing a preference is better than breaking the screen (private mode, quota).
const write = (key: string, value: string) => void safeLocalStorage.set(key, value);

export const useThemeStore = create<ThemeState>((set) => ({
  mode: 'system',
  globalVariant: DEFAULT_THEME_VARIANT,
  hydrate: () => {
    const mode = parseStoredMode(read(THEME_MODE_KEY));
    const variant = read(THEME_VARIANT_KEY);
    set({ mode: mode ?? 'system', globalVariant: variant ?? DEFAULT_THEME_VARIANT });
  },
  setMode: (mode) => {
    set({ mode });
    write(THEME_MODE_KEY, mode);
  },
  setGlobalVariant: (variant) => {
    set({ globalVariant: variant });
    write(THEME_VARIANT_KEY, variant);
  },
}));

// Storage is synchronous in the page, so reading at once avoids a first frame in the wrong colours.
useThemeStore.getState().hydrate();
