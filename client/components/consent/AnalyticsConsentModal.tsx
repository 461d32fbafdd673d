import { useId, type MouseEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { analyticsOutline, shieldCheckmarkOutline, trendingUpOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { useAnalyticsConsent } from '@/hooks/analytics/useAnalyticsConsent';
import type { ConsentSession } from '@/hooks/analytics/consentSession';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { AnalyticsEvents, track } from '@/services/analytics';
import styles from './AnalyticsConsentModal.module.css';

export interface AnalyticsConsentModalProps {
  /** Token and signed-in user; the session seam's answer when left out. */
  session?: ConsentSession;
}

/**
 * Asks once for analytics consent inside the signed-in application. Closing
 * it any other way than "Accept" counts as a no.
 */
export function AnalyticsConsentModal({ session }: AnalyticsConsentModalProps) {
  const { t } = useTranslation('common');
  const titleId = useId();
  const { showConsentModal, handleAccept, handleDecline } = useAnalyticsConsent({ session });
  useEscapeKey(handleDecline, showConsentModal);

  if (!showConsentModal) return null;

  const accept = () => {
    handleAccept();
    track(AnalyticsEvents.ANALYTICS_CONSENT_GIVEN, { accepted: true });
  };
  const onVeilClick = (event: MouseEvent<HTMLDivElement>) => {
    if (event.target === event.currentTarget) handleDecline();
  };

  return (
    <div className={styles.veil} onClick={onVeilClick} data-testid="analytics-consent-veil">
      <div className={styles.card} role="dialog" aria-modal="true" aria-labelledby={titleId}>
        <div className={styles.iconCircle}>
          <Icon icon={analyticsOutline} size={32} />
        </div>
        <h2 id={titleId} className={styles.title}>
          {t('analytics.consent.title')}
        </h2>
        <p className={styles.subtitle}>{t('analytics.consent.subtitle')}</p>
        <ul className={styles.benefits}>
          <li className={styles.benefit}>
            <Icon icon={trendingUpOutline} size={22} />
            <div>
              <p className={styles.benefitTitle}>{t('analytics.consent.benefits.improve.title')}</p>
              <p className={styles.benefitDescription}>{t('analytics.consent.benefits.improve.description')}</p>
            </div>
          </li>
          <li className={styles.benefit}>
            <Icon icon={shieldCheckmarkOutline} size={22} />
            <div>
              <p className={styles.benefitTitle}>{t('analytics.consent.benefits.privacy.title')}</p>
              <p className={styles.benefitDescription}>{t('analytics.consent.benefits.privacy.description')}</p>
            </div>
          </li>
        </ul>
        <Button variant="primary" size="large" fullWidth onClick={accept}>
          {t('analytics.consent.buttons.accept')}
        </Button>
        <button type="button" className={styles.decline} onClick={handleDecline}>
          {t('analytics.consent.buttons.decline')}
        </button>
      </div>
    </div>
  );
}
