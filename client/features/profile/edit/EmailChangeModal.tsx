import { useCallback, useEffect, useRef, useState, type FormEvent } from 'react';
import { createPortal } from 'react-dom';
import { useTranslation } from 'react-i18next';
import { Button } from '@/components/ui/Button';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { TextField } from '@/components/ui/TextField';
import { Toast } from '@/components/ui/toast/toastStore';
import { refreshUserProfile } from '@/features/auth/sessionActions';
import { useConfirmEmailUpdate, useRequestEmailUpdate } from '@/features/users/queries';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { useProfileStore } from '@/stores/profileStore';
import { CODE_LENGTH, codeError, emailChangeErrorKey, formatCountdown, newEmailError, sanitizeCode, secondsLeft } from './emailChangeRules';
import sheet from '@/components/ui/PickerSheet.module.css';
import styles from './EmailChange.module.css';

/** How long a code lives when the answer gives no readable deadline. */
const CODE_LIFETIME_MS = 15 * 60_000;

export interface EmailChangeModalProps {
  userId: number;
  currentEmail: string;
  onClose: () => void;
}

function deadlineOf(expiresAt: string | undefined, now: number): number {
  const parsed = expiresAt ? Date.parse(expiresAt) : Number.NaN;
  return Number.isNaN(parsed) ? now + CODE_LIFETIME_MS : parsed;
}

/**
 * Changes the address in two steps: a code is mailed to the new one, then
 * typed here. Mounted only while open, so every opening starts afresh.
 */
export function EmailChangeModal({ userId, currentEmail, onClose }: EmailChangeModalProps) {
  const { t } = useTranslation(['profile', 'common']);
  const request = useRequestEmailUpdate();
  const confirm = useConfirmEmailUpdate();
  const [newEmail, setNewEmail] = useState('');
  const [emailError, setEmailError] = useState<string | null>(null);
  const [code, setCode] = useState('');
  const [codeProblem, setCodeProblem] = useState<string | null>(null);
  const [deadline, setDeadline] = useState<number | null>(null);
  const [now, setNow] = useState(() => Date.now());
  const finished = useRef(false);
  useEscapeKey(onClose);

  const step = deadline === null ? 1 : 2;
  const left = deadline === null ? 0 : secondsLeft(deadline, now);
  const sentTo = newEmail.trim();

  const finish = useCallback(() => {
    if (finished.current) return;
    finished.current = true;
    Toast.show({ type: 'success', message: t('emailChange.success') });
    onClose();
  }, [onClose, t]);

  useEffect(() => {
    if (deadline === null) return;
    const timer = setInterval(() => setNow(Date.now()), 1000);
    return () => clearInterval(timer);
  }, [deadline]);

  useEffect(() => {
    if (deadline !== null && left === 0) setCodeProblem('emailChange.errors.codeExpired');
  }, [deadline, left]);

  // The address may be confirmed elsewhere (the mailed link): coming back to
  // the app reloads the user, and a changed address ends the dialog.
  useEffect(() => {
    if (step !== 2) return;
    const onVisible = () => {
      if (document.visibilityState === 'visible') refreshUserProfile().catch(() => {});
    };
    document.addEventListener('visibilitychange', onVisible);
    return () => document.removeEventListener('visibilitychange', onVisible);
  }, [step]);

  const signedInEmail = useProfileStore((state) => state.user?.email ?? '');
  useEffect(() => {
    if (step === 2 && signedInEmail && signedInEmail.toLowerCase() !== currentEmail.toLowerCase()) finish();
  }, [step, signedInEmail, currentEmail, finish]);

  const sendCode = async () => {
    const invalid = newEmailError(newEmail, currentEmail);
    if (invalid) {
      setEmailError(invalid);
      return false;
    }
    try {
      const answer = await request.mutateAsync({ userId, newEmail: sentTo });
      setDeadline(deadlineOf(answer?.expires_at, Date.now()));
      setNow(Date.now());
      setEmailError(null);
      setCodeProblem(null);
      return true;
    } catch (error) {
      const key = emailChangeErrorKey(error);
      if (step === 1) setEmailError(key);
      else setCodeProblem(key);
      return false;
    }
  };

  // The dialog is drawn over the profile form and opened from inside it: its
  // submits must not reach that form, which React events would bubble to.
  const submitEmail = (event: FormEvent) => {
    event.preventDefault();
    event.stopPropagation();
    void sendCode();
  };

  const resend = async () => {
    if (await sendCode()) setCode('');
  };

  const back = () => {
    setDeadline(null);
    setCode('');
    setCodeProblem(null);
  };

  const submitCode = async (event: FormEvent) => {
    event.preventDefault();
    event.stopPropagation();
    const invalid = codeError(code);
    if (invalid) {
      setCodeProblem(invalid);
      return;
    }
    try {
      await confirm.mutateAsync({ userId, code });
    } catch (error) {
      setCodeProblem(emailChangeErrorKey(error));
      return;
    }
    try {
      await refreshUserProfile();
    } catch (error) {
      console.warn('[Profile] user record not reloaded after the e-mail change', error);
    }
    finish();
  };

  const title = t('emailChange.title');
  return createPortal(
    <div className={sheet.overlay} onClick={onClose}>
      <div className={`${sheet.dialog} ${styles.dialog}`} role="dialog" aria-modal="true" aria-label={title} onClick={(event) => event.stopPropagation()}>
        <ModalHeader title={title} onClose={onClose} />
        {step === 1 ? (
          <form className={styles.body} onSubmit={submitEmail} noValidate>
            <div className={styles.card}>
              <span className={styles.cardLabel}>{t('emailChange.currentEmail')}</span>
              <span className={styles.address}>{currentEmail}</span>
            </div>
            <TextField
              id="email-change-new"
              type="email"
              inputMode="email"
              autoComplete="email"
              autoFocus
              label={t('emailChange.newEmail')}
              placeholder={t('emailChange.newEmailPlaceholder')}
              value={newEmail}
              error={emailError ? t(emailError) : null}
              onChange={(event) => {
                setNewEmail(event.target.value);
                setEmailError(null);
              }}
            />
            <p className={styles.help}>{t('emailChange.newEmailHelp')}</p>
            <Button type="submit" fullWidth title={t('emailChange.sendCode')} disabled={!newEmail.trim()} loading={request.isPending} />
          </form>
        ) : (
          <form className={styles.body} onSubmit={submitCode} noValidate>
            <div className={styles.card}>
              <span className={styles.cardLabel}>{t('emailChange.codeSentTitle')}</span>
              <span className={styles.address}>{t('emailChange.codeSentTo', { email: sentTo })}</span>
              {left > 0 ? (
                <span className={styles.countdown} role="timer" aria-live="off">
                  {t('emailChange.timeRemaining', { time: formatCountdown(left) })}
                </span>
              ) : null}
            </div>
            <TextField
              id="email-change-code"
              inputMode="numeric"
              autoComplete="one-time-code"
              autoFocus
              maxLength={CODE_LENGTH}
              label={t('emailChange.code')}
              placeholder={t('emailChange.codePlaceholder')}
              value={code}
              error={codeProblem ? t(codeProblem) : null}
              onChange={(event) => {
                setCode(sanitizeCode(event.target.value));
                if (left > 0) setCodeProblem(null);
              }}
            />
            <p className={styles.help}>{t('emailChange.codeHelp')}</p>
            <div className={styles.actions}>
              <Button type="button" variant="secondary" title={t('common:buttons.back')} onClick={back} />
              <Button type="submit" title={t('common:buttons.confirm')} disabled={code.length !== CODE_LENGTH || left === 0} loading={confirm.isPending} />
            </div>
            <Button type="button" variant="secondary" size="small" fullWidth title={t('emailChange.resend')} loading={request.isPending} onClick={() => void resend()} />
          </form>
        )}
      </div>
    </div>,
    document.body,
  );
}
