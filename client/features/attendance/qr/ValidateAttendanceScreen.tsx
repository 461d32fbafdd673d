import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { alertCircleOutline, checkmarkCircle } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { useDismiss } from '@/components/ui/navigation';
import { useLinkTokenOnce } from '@/features/academies/useLinkTokenOnce';
import { messageOf } from '@/features/classes/screen/joinFailure';
import { AnalyticsEvents, track } from '@/services/analytics';
import { checkInErrorKey } from './checkInError';
import { useValidateAttendance } from './queries';
import type { AttendanceValidation } from './types';
import styles from './Qr.module.css';

const CLOSE_AFTER_SUCCESS_MS = 2000;

type Outcome = { ok: true; result: AttendanceValidation } | { ok: false; text: string };

/** `?token=`: the check-in link a class's code encodes, opened by a student. */
export function ValidateAttendanceScreen() {
  const { t } = useTranslation(['attendance', 'common']);
  const dismiss = useDismiss();
  const { mutateAsync: validate } = useValidateAttendance();
  const [outcome, setOutcome] = useState<Outcome | null>(null);
  const { token, isInitializing, isAuthenticated } = useLinkTokenOnce((linkToken) => {
    validate(linkToken).then(
      (result) => {
        setOutcome({ ok: true, result });
        void track(AnalyticsEvents.ATTENDANCE_MARKED_VIA_QR, { class_id: result.class_id });
      },
      (failure: unknown) => {
        const message = messageOf(failure);
        const key = checkInErrorKey(message);
        setOutcome({ ok: false, text: key ? t(key) : (message ?? t('common:errors.generic')) });
      },
    );
  });

  useEffect(() => {
    if (!outcome?.ok) return;
    const timer = setTimeout(dismiss, CLOSE_AFTER_SUCCESS_MS);
    return () => clearTimeout(timer);
  }, [outcome, dismiss]);

  if (isInitializing) return <Status busy title={t('validate.verifying')} />;
  if (!isAuthenticated) return null;
  if (!token) return <Status failed title={t('validate.missingTitle')} message={t('validate.missingMessage')} />;
  if (!outcome) return <Status busy title={t('validate.validating')} />;
  if (!outcome.ok) return <Status failed title={t('validate.failedTitle')} message={outcome.text} />;
  return (
    <Status
      title={t('validate.successTitle')}
      classTitle={outcome.result.class_title}
      message={outcome.result.message || t('validate.successFallback')}
    />
  );
}

interface StatusProps {
  title: string;
  message?: string;
  classTitle?: string;
  busy?: boolean;
  failed?: boolean;
}

function Status({ title, message, classTitle, busy = false, failed = false }: StatusProps) {
  const { t } = useTranslation('common');
  const dismiss = useDismiss();
  return (
    <div className={styles.screen}>
      <div className={styles.status} role={failed ? 'alert' : 'status'} aria-busy={busy || undefined}>
        {busy ? <span className={styles.spinner} aria-hidden /> : null}
        {!busy ? (
          <Icon
            icon={failed ? alertCircleOutline : checkmarkCircle}
            size={64}
            color={failed ? 'var(--color-error)' : 'var(--color-success)'}
          />
        ) : null}
        <h1 className={styles.statusTitle}>{title}</h1>
        {classTitle ? <p className={styles.classTitle}>{classTitle}</p> : null}
        {message ? <p className={styles.hint}>{message}</p> : null}
        {failed ? <Button title={t('buttons.close')} variant="secondary" onClick={dismiss} /> : null}
      </div>
    </div>
  );
}
