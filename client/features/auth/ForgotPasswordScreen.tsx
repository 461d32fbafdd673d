import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation } from 'react-router';
import { BackButton } from '@/components/ui/BackButton';
import { Button } from '@/components/ui/Button';
import { FormError } from '@/components/ui/FormError';
import { TextField } from '@/components/ui/TextField';
import { AnalyticsEvents, track } from '@/services/analytics';
import { authApi } from './api';
import { LinkOutcome } from './LinkOutcome';
import { isValidEmail } from './loginRules';
import { useBackToLogin } from './useBackToLogin';
import styles from './AuthScreen.module.css';

export function ForgotPasswordScreen() {
  const { t } = useTranslation(['auth', 'validation', 'common']);
  const { search } = useLocation();
  const backToLogin = useBackToLogin();
  const [email, setEmail] = useState(() => new URLSearchParams(search).get('email') ?? '');
  const [emailError, setEmailError] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const [sent, setSent] = useState(false);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!isValidEmail(email)) {
      setEmailError(t('validation:email.invalid'));
      return;
    }
    setEmailError(null);
    setError(null);
    setBusy(true);
    try {
      await authApi.resetPassword(email.trim());
      void track(AnalyticsEvents.PASSWORD_RESET_REQUESTED);
      setSent(true);
    } catch (failure) {
      setError(failure instanceof Error && failure.message ? failure.message : t('common:errors.generic'));
    } finally {
      setBusy(false);
    }
  };

  if (sent) {
    return (
      <LinkOutcome kind="success" title={t('forgotPassword.successTitle')} message={t('forgotPassword.successMessage')}>
        <Button title={t('backToLogin')} size="large" fullWidth onClick={backToLogin} />
      </LinkOutcome>
    );
  }

  return (
    <div className={styles.screen}>
      <div className={styles.header}>
        <BackButton />
      </div>
      <h1 className={styles.title}>{t('forgotPassword.title')}</h1>
      <p className={styles.subtitle}>{t('forgotPassword.description')}</p>
      <FormError message={error} />
      <form className={styles.form} onSubmit={submit} noValidate>
        <TextField
          id="forgot-email"
          label={t('forgotPassword.emailLabel')}
          error={emailError}
          type="email"
          autoComplete="email"
          inputMode="email"
          autoCapitalize="none"
          spellCheck={false}
          placeholder={t('login.emailPlaceholder')}
          value={email}
          onChange={(event) => setEmail(event.target.value)}
        />
        <Button type="submit" title={t('forgotPassword.submitButton')} size="large" fullWidth loading={busy} />
      </form>
      <div className={styles.links}>
        <button type="button" className={styles.link} onClick={backToLogin}>
          {t('backToLogin')}
        </button>
      </div>
    </div>
  );
}
