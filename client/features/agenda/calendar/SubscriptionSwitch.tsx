import { useTranslation } from 'react-i18next';
import { track } from '@/services/analytics';
import { useDesignStore } from '@/stores/designStore';
import styles from './ScheduleView.module.css';

/** "My courses": only the classes the student's subscriptions cover. */
export function SubscriptionSwitch() {
  const { t } = useTranslation('agenda');
  const on = useDesignStore((s) => s.showSubscribedCoursesOnly);
  const setOn = useDesignStore((s) => s.setShowSubscribedCoursesOnly);
  const toggle = () => {
    setOn(!on);
    void track('subscription_filter_toggled', { show_subscribed_only: !on });
  };
  return (
    <button type="button" role="switch" aria-checked={on} className={styles.switchRow} onClick={toggle}>
      <span className={`${styles.track} ${on ? styles.trackOn : ''}`}>
        <span className={styles.thumb} />
      </span>
      {t('calendar.myCourses')}
    </button>
  );
}
