import { StorageKeys } from '@/constants/storageKeys';
import { createAnalyticsConsentStore } from './analyticsConsentStore';

beforeEach(() => localStorage.clear());

describe('analytics consent store', () => {
  it('keeps the answer and its time across a restart, and forgets both on reset', () => {
    const running = createAnalyticsConsentStore();
    running.getState().setConsent(false);
    const { consentedAt } = running.getState();
    expect(Date.parse(consentedAt!)).not.toBeNaN();

    const restarted = createAnalyticsConsentStore();
    expect(restarted.getState()).toMatchObject({ hasConsented: false, consentedAt, isHydrated: true });

    restarted.getState().resetConsent();
    expect(JSON.parse(localStorage.getItem(StorageKeys.analyticsConsent)!).state).toEqual({ hasConsented: null, consentedAt: null });
  });

  it.each([
    { name: 'text that is not JSON', stored: 'not json' },
    { name: 'values of the wrong type', stored: '{"state":{"hasConsented":"yes","consentedAt":12},"version":0}' },
  ])('starts unanswered and hydrated from $name', ({ stored }) => {
    localStorage.setItem(StorageKeys.analyticsConsent, stored);
    expect(createAnalyticsConsentStore().getState()).toMatchObject({ hasConsented: null, consentedAt: null, isHydrated: true });
  });
});
