// The analytics client is a large module that the first screen does not need;
// `track` loads it with the first event, and identity changes load it here.
// Callers await the send when a restart follows, so the event is queued
// before the page goes away.
import { AnalyticsEvents, track } from '@/services/analytics';
import type { User } from '@/features/users/types';

type SessionEvent =
  | { name: 'user_logged_in' | 'user_signed_up'; user: User }
  | { name: 'user_logged_out' }
  | { name: 'login_failed'; errorType: string }
  | { name: 'mfa_enabled' | 'mfa_disabled' };

async function loadIdentity() {
  const [client, consent, consentStore] = await Promise.all([
    import('@/services/posthog'),
    import('@/hooks/analytics/consentActions'),
    import('@/stores/analyticsConsentStore'),
  ]);
  return { posthog: client.posthog, ...consent, ...consentStore };
}

export async function sendSessionEvent(event: SessionEvent): Promise<void> {
  try {
    const { posthog, identifyAnalyticsUser, useAnalyticsConsentStore } = await loadIdentity();
    const consented = useAnalyticsConsentStore.getState().hasConsented === true;
    switch (event.name) {
      case 'user_logged_in':
      case 'user_signed_up': {
        const { user } = event;
        const name = event.name === 'user_logged_in' ? AnalyticsEvents.USER_LOGGED_IN : AnalyticsEvents.USER_SIGNED_UP;
        await track(name, { user_id: user.id, role: String(user.role ?? '') });
        if (!consented) break;
        if (event.name === 'user_logged_in') identifyAnalyticsUser(user);
        // The analytics wrapper has no set-once properties; the first sign-up time is only ever sent here.
        else
          posthog.identify(String(user.id), {
            email: user.email ?? '',
            firstName: user.firstName ?? '',
            lastName: user.lastName ?? '',
            first_signup_date: new Date().toISOString(),
          });
        break;
      }
      case 'user_logged_out':
        await track(AnalyticsEvents.USER_LOGGED_OUT);
        posthog.reset();
        break;
      case 'login_failed':
        await track(AnalyticsEvents.LOGIN_FAILED, { error_type: event.errorType });
        break;
      case 'mfa_enabled':
        await track(AnalyticsEvents.MFA_ENABLED);
        break;
      case 'mfa_disabled':
        await track(AnalyticsEvents.MFA_DISABLED);
        break;
    }
  } catch (error) {
    // Analytics never stands in the way of the session.
    console.warn('[Analytics] session event not sent', error);
  }
}
