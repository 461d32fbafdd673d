import { posthog } from '@/services/posthog';
import { useAnalyticsConsentStore } from '@/stores/analyticsConsentStore';
import { decideStoredConsent, type StoredConsentDecision } from './consentRules';
import type { AnalyticsUser } from './consentSession';

/** Identifies the user by the text of their id; missing fields are sent as empty texts. */
export function identifyAnalyticsUser(user: AnalyticsUser): void {
  posthog.identify(String(user.id), {
    email: user.email ?? '',
    firstName: user.firstName ?? '',
    lastName: user.lastName ?? '',
    role: user.role ?? '',
  });
}

/** Yes from the prompt or the settings switch: capture starts, then the user is identified. */
export function grantAnalyticsConsent(user: AnalyticsUser | null): void {
  posthog.optIn();
  useAnalyticsConsentStore.getState().setConsent(true);
  if (user) identifyAnalyticsUser(user);
}

/**
 * No from the prompt (which also forgets the analytics identity) or from the
 * settings switch (which keeps it, for a later yes).
 */
export function refuseAnalyticsConsent({ resetIdentity }: { resetIdentity: boolean }): void {
  posthog.optOut();
  if (resetIdentity) posthog.reset();
  useAnalyticsConsentStore.getState().setConsent(false);
}

let storedConsentApplied = false;

/**
 * Once per start, after the consent store has been read: an answer without a
 * usable time or older than 180 days is dropped so the prompt asks again; a
 * standing answer is handed to the analytics client.
 */
export function applyStoredConsent(now: number = Date.now()): StoredConsentDecision | null {
  if (storedConsentApplied) return null;
  const state = useAnalyticsConsentStore.getState();
  if (!state.isHydrated) return null;
  storedConsentApplied = true;
  const decision = decideStoredConsent(state.hasConsented, state.consentedAt, now);
  if (decision === 'ask-again') state.resetConsent();
  else if (decision === 'opt-out') posthog.optOut();
  else if (decision === 'opt-in') posthog.optIn();
  return decision;
}

/** Lets tests run the start-up check again, as after a restart. */
export function resetStoredConsentCheckForTests(): void {
  storedConsentApplied = false;
}
