import { useTranslation } from 'react-i18next';
import { analyticsOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { grantAnalyticsConsent, refuseAnalyticsConsent } from '@/hooks/analytics/consentActions';
import { useConsentSession, type AnalyticsUser } from '@/hooks/analytics/consentSession';
import { useAnalyticsConsentStore } from '@/stores/analyticsConsentStore';
import styles from './AnalyticsConsentSwitch.module.css';

export interface AnalyticsConsentSwitchProps {
  /** The signed-in user to identify when switched on; the session seam's when left out. */
  user?: AnalyticsUser | null;
}

/** The analytics row of the profile settings: on only while the stored answer is yes. */
export function AnalyticsConsentSwitch({ user }: AnalyticsConsentSwitchProps) {
  const { t } = useTranslation('common');
  const seamUser = useConsentSession().user;
  const isOn = useAnalyticsConsentStore((state) => state.hasConsented === true);

  const toggle = () => {
    if (isOn) refuseAnalyticsConsent({ resetIdentity: false });
    else grantAnalyticsConsent(user === undefined ? seamUser : user);
  };

  return (
    <button type="button" role="switch" aria-checked={isOn} className={`${styles.row} ${isOn ? styles.on : ''}`} onClick={toggle}>
      <Icon icon={analyticsOutline} size={22} className={styles.icon} />
      <span className={styles.texts}>
        <span className={styles.title}>{t('analytics.toggle.title')}</span>
        <span className={styles.status}>{isOn ? t('analytics.toggle.enabled') : t('analytics.toggle.disabled')}</span>
      </span>
      <span className={styles.track} aria-hidden>
        <span className={styles.thumb} />
      </span>
    </button>
  );
}
