import { useCallback, useEffect } from 'react';
import { useAnalyticsConsentStore } from '@/stores/analyticsConsentStore';
import { applyStoredConsent, grantAnalyticsConsent, refuseAnalyticsConsent } from './consentActions';
import { shouldShowConsentPrompt } from './consentRules';
import { useConsentSession, type ConsentSession } from './consentSession';
import { useIsAppGroupRoute } from './useIsAppGroupRoute';

export interface AnalyticsConsentOptions {
  /** Token and user; the session seam's answer when left out. */
  session?: ConsentSession;
}

export interface AnalyticsConsent {
  showConsentModal: boolean;
  handleAccept: () => void;
  handleDecline: () => void;
  hasConsented: boolean | null;
}

export function useAnalyticsConsent(options: AnalyticsConsentOptions = {}): AnalyticsConsent {
  const seamSession = useConsentSession();
  const session = options.session ?? seamSession;
  const inAppGroup = useIsAppGroupRoute();
  const isHydrated = useAnalyticsConsentStore((state) => state.isHydrated);
  const hasConsented = useAnalyticsConsentStore((state) => state.hasConsented);

  useEffect(() => {
    if (isHydrated) applyStoredConsent();
  }, [isHydrated]);

  const user = session.user;
  const handleAccept = useCallback(() => grantAnalyticsConsent(user), [user]);
  const handleDecline = useCallback(() => refuseAnalyticsConsent({ resetIdentity: true }), []);

  return {
    showConsentModal: shouldShowConsentPrompt({ isHydrated, hasConsented, hasToken: session.hasToken, inAppGroup }),
    handleAccept,
    handleDecline,
    hasConsented,
  };
}
