import { create } from 'zustand';
import { StorageKeys } from '@/constants/storageKeys';
import { persistedStore } from '@/utils/persist';

export interface AnalyticsConsentState {
  /** null: never asked, or the answer has expired. */
  hasConsented: boolean | null;
  /** When the answer was given, ISO text. */
  consentedAt: string | null;
  isHydrated: boolean;
  setConsent: (answer: boolean) => void;
  resetConsent: () => void;
}

type StoredConsent = Pick<AnalyticsConsentState, 'hasConsented' | 'consentedAt'>;

function storedAnswer(value: unknown): boolean | null {
  return typeof value === 'boolean' ? value : null;
}

function storedTime(value: unknown): string | null {
  return typeof value === 'string' ? value : null;
}

/** A fresh store over storage; the app uses the one below, tests build their own to stand for a restart. */
export function createAnalyticsConsentStore(getStorage?: () => Storage) {
  return create<AnalyticsConsentState>()(
    persistedStore<AnalyticsConsentState, StoredConsent>(
      (set) => ({
        hasConsented: null,
        consentedAt: null,
        isHydrated: false,
        setConsent: (answer) => set({ hasConsented: answer, consentedAt: new Date().toISOString() }),
        resetConsent: () => set({ hasConsented: null, consentedAt: null }),
      }),
      {
        name: StorageKeys.analyticsConsent,
        getStorage,
        partialize: ({ hasConsented, consentedAt }) => ({ hasConsented, consentedAt }),
        // Hand-edited or older values must not put a non-boolean where the rules expect one.
        merge: (persisted, current) => {
          const stored = (persisted ?? {}) as Partial<Record<keyof StoredConsent, unknown>>;
          return { ...current, hasConsented: storedAnswer(stored.hasConsented), consentedAt: storedTime(stored.consentedAt) };
        },
      },
    ),
  );
}

export const useAnalyticsConsentStore = createAnalyticsConsentStore();
