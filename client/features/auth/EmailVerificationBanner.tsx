import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { alertCircleOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { useProfileStore } from '@/stores/profileStore';
import { authApi } from './api';
import {
  formatWait,
  getSendRecord,
  saveSendRecord,
  sendAvailability,
  withDailyReset,
  withSend,
  type SendRecord,
} from './emailVerificationStorage';
import styles from './EmailVerificationBanner.module.css';

/** The block stays hidden this long while the stored send count is read and, a day on, reset. */
export const BANNER_SETTLE_MS = 1_000;

function storeRecord(email: string, record: SendRecord): void {
  // The limits still hold for this run.
  if (!saveSendRecord(email, record)) console.warn('[EmailVerification] send record not stored');
}

export interface EmailVerificationBannerProps {
  /** The address to verify; the signed-in user's when left out. */
  email?: string;
}

/** Reminds a user whose address is not verified yet, and re-sends the mail within the daily limits. */
export function EmailVerificationBanner({ email: givenEmail }: EmailVerificationBannerProps) {
  const { t } = useTranslation('profile');
  const user = useProfileStore((state) => state.user);
  const email = givenEmail ?? user?.email ?? '';
  const pending = givenEmail !== undefined || user?.status === 'pending';

  const [record, setRecord] = useState<SendRecord | null>(null);
  const [settled, setSettled] = useState(false);
  const [sending, setSending] = useState(false);
  const [now, setNow] = useState(() => Date.now());

  useEffect(() => {
    if (!pending || !email) return;
    const current = Date.now();
    const stored = getSendRecord(email, current);
    const fresh = withDailyReset(stored, current);
    if (fresh !== stored) storeRecord(email, fresh);
    setRecord(fresh);
    setNow(current);
    setSettled(false);
    const timer = setTimeout(() => setSettled(true), BANNER_SETTLE_MS);
    return () => clearTimeout(timer);
  }, [email, pending]);

  const availability = record ? sendAvailability(record, now) : null;
  const waiting = (availability?.waitMs ?? 0) > 0;

  useEffect(() => {
    if (!waiting) return;
    const timer = setInterval(() => setNow(Date.now()), 1_000);
    return () => clearInterval(timer);
  }, [waiting]);

  if (!pending || !email || !settled || !record || !availability) return null;

  const resend = async () => {
    setSending(true);
    try {
      await authApi.sendVerificationEmail(email);
      const sentAt = Date.now();
      const next = withSend(record, sentAt);
      storeRecord(email, next);
      setRecord(next);
      setNow(sentAt);
    } catch {
      // The button stays available; the next press tries again.
    } finally {
      setSending(false);
    }
  };

  return (
    <section className={styles.banner} aria-live="polite">
      <Icon icon={alertCircleOutline} size={24} className={styles.icon} />
      <div className={styles.texts}>
        <p className={styles.title}>{t('emailVerification.title')}</p>
        <p className={styles.detail}>{t('emailVerification.checkEmail', { email })}</p>
        {waiting ? (
          <p className={styles.note}>{t('emailVerification.nextSendIn', { time: formatWait(availability.waitMs) })}</p>
        ) : availability.limitReached ? (
          <p className={styles.note}>{t('emailVerification.limitReached')}</p>
        ) : null}
      </div>
      <Button
        title={t('emailVerification.resendButton')}
        variant="secondary"
        size="small"
        loading={sending}
        disabled={!availability.canSend}
        onClick={() => void resend()}
      />
    </section>
  );
}
