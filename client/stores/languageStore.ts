import { create } from 'zustand';
import { createJSONStorage, persist, type StateStorage } from 'zustand/middleware';
import i18n, { DEFAULT_LANGUAGE } from '@/lib/i18n';
import { setApiLanguage } from '@/services/apiClient';
import { preloadDateLocale } from '@/utils/dateLocale';
import { resolveLanguagePreference } from '@/utils/deviceLanguage';
import { StorageKeys } from '@/constants/storageKeys';
import { safeLocalStorage } from '@/components/ui/safeStorage';

export const LANGUAGE_STORAGE_KEY = StorageKeys.language;

// "system" or a language code.
export type LanguagePreference = string;

interface LanguageState {
  preference: LanguagePreference;
  currentLanguage: string;
  isHydrated: boolean;
}

// The one read that goes around safeLocalStorage: an unavailable storage must
// surface as a hydration error, so that start-up falls back to French rather
// than to the device language. Writes that fail leave the choice in memory.
const localStore: StateStorage = {
  getItem: (name) => window.localStorage.getItem(name),
  setItem: (name, value) => void safeLocalStorage.set(name, value),
  removeItem: (name) => safeLocalStorage.remove(name),
};

export const useLanguageStore = create<LanguageState>()(
  persist(
    (): LanguageState => ({
      preference: 'system',
      currentLanguage: DEFAULT_LANGUAGE,
      isHydrated: false,
    }),
    {
      name: LANGUAGE_STORAGE_KEY,
      storage: createJSONStorage(() => localStore),
      partialize: (state) => ({ preference: state.preference }),
      // Hydration is started below, once the store exists, so that the
      // completion callback can write to it.
      skipHydration: true,
      onRehydrateStorage: () => (state, error) => {
        void finishStartup(error ? null : (state?.preference ?? 'system'));
      },
    },
  ),
);

// Points texts, requests and date names at a language. Resolves once the
// texts have switched (i18next lets the latest of overlapping switches win).
async function applyLanguage(language: string): Promise<void> {
  setApiLanguage(language);
  void preloadDateLocale(language);
  if (typeof document !== 'undefined') document.documentElement.lang = language;
  try {
    await i18n.changeLanguage(language);
  } catch {
    // Texts that failed to load show their key paths; the language still applies.
  }
}

async function finishStartup(storedPreference: LanguagePreference | null): Promise<void> {
  if (storedPreference === null) {
    // Storage could not be read: French texts, the API keeps its initial "fr".
    useLanguageStore.setState({ currentLanguage: DEFAULT_LANGUAGE, isHydrated: true });
    await i18n.changeLanguage(DEFAULT_LANGUAGE);
    return;
  }
  const preference = typeof storedPreference === 'string' ? storedPreference : 'system';
  const language = resolveLanguagePreference(preference);
  useLanguageStore.setState({ preference, currentLanguage: language });
  await applyLanguage(language);
  useLanguageStore.setState({ isHydrated: true });
}

export async function setLanguagePreference(preference: LanguagePreference): Promise<void> {
  const language = resolveLanguagePreference(preference);
  useLanguageStore.setState({ preference, currentLanguage: language });
  await applyLanguage(language);
}

export const useLanguagePreference = () => useLanguageStore((state) => state.preference);
export const useCurrentLanguage = () => useLanguageStore((state) => state.currentLanguage);
export const useIsLanguageHydrated = () => useLanguageStore((state) => state.isHydrated);

void useLanguageStore.persist.rehydrate();
