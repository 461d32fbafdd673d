import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { Button } from '@/components/ui/Button';
import { FormError } from '@/components/ui/FormError';
import { AnalyticsEvents, track } from '@/services/analytics';
import { authApi } from './api';
import { useAuth } from './AuthProvider';
import { LinkOutcome } from './LinkOutcome';
import { linkErrorKey, useLinkParams } from './linkParams';
import { NewPasswordField } from './PasswordField';
import { passwordProblem } from './passwordRules';
import { useBackToLogin } from './useBackToLogin';
import styles from './AuthScreen.module.css';

export const RESET_ERROR_KEYS: Record<string, string> = {
  invalid_token: 'resetPassword.errors.invalidToken',
  already_used: 'resetPassword.errors.invalidToken',
  expired: 'resetPassword.errors.expired',
  weak_password: 'resetPassword.errors.weakPassword',
  user_not_found: 'resetPassword.errors.userNotFound',
  not_verified: 'resetPassword.errors.notVerified',
};

type Stage = 'form' | 'signingIn' | 'done';

export function ResetPasswordScreen() {
  const { t } = useTranslation(['auth', 'validation', 'common']);
  const navigate = useNavigate();
  const { login } = useAuth();
  const backToLogin = useBackToLogin();
  // URLSearchParams has already decoded the percent-encoded address.
  const { email, token } = useLinkParams(['email', 'token'] as const);
  const [password, setPassword] = useState('');
  const [fieldError, setFieldError] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const [stage, setStage] = useState<Stage>('form');

  if (!email || !token) {
    return (
      <LinkOutcome kind="invalid" title={t('resetPassword.invalidLinkTitle')} message={t('resetPassword.invalidLinkMessage')}>
        <Button title={t('resetPassword.requestNewLink')} size="large" fullWidth onClick={() => navigate('/forgot-password', { replace: true })} />
      </LinkOutcome>
    );
  }

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const problem = passwordProblem(password);
    if (problem) {
      setFieldError(t(`validation:${problem.key}`, problem.values));
      return;
    }
    setFieldError(null);
    setError(null);
    setBusy(true);
    try {
      await authApi.resetPasswordWithToken(email, token, password);
    } catch (failure) {
      const message = failure instanceof Error ? failure.message : '';
      const key = linkErrorKey(message, RESET_ERROR_KEYS);
      setError(key ? t(key) : message || t('common:errors.generic'));
      setBusy(false);
      return;
    }
    void track(AnalyticsEvents.PASSWORD_RESET_COMPLETED);
    setStage('signingIn');
    try {
      const outcome = await login(email, password);
      if (outcome.kind === 'mfa-required') {
        navigate('/mfa-verify', { replace: true, state: { challengeToken: outcome.challengeToken, email: outcome.email } });
      }
    } catch (failure) {
      console.warn('Auto-login failed after password reset', failure);
      setStage('done');
    }
  };

  if (stage !== 'form') {
    const signingIn = stage === 'signingIn';
    return (
      <LinkOutcome
        kind="success"
        title={t('resetPassword.successTitle')}
        message={signingIn ? t('resetPassword.successMessageLoggingIn') : t('resetPassword.successMessage')}
      >
        {signingIn ? null : (
          <Button title={t('resetPassword.successLoginButton')} size="large" fullWidth onClick={() => navigate('/login', { replace: true })} />
        )}
      </LinkOutcome>
    );
  }

  return (
    <div className={styles.screen}>
      <h1 className={styles.title}>{t('resetPassword.title')}</h1>
      <p className={styles.subtitle}>{t('resetPassword.description')}</p>
      <FormError message={error} />
      <form className={styles.form} onSubmit={submit} noValidate>
        {/* Lets a password manager file the new password under the right account. */}
        <input type="email" name="username" autoComplete="username" value={email} readOnly hidden />
        <NewPasswordField id="reset-password" label={t('resetPassword.newPasswordLabel')} value={password} error={fieldError} onChange={setPassword} />
        <Button type="submit" title={t('resetPassword.submitButton')} size="large" fullWidth loading={busy} />
      </form>
      <div className={styles.links}>
        <button type="button" className={styles.link} onClick={backToLogin}>
          {t('backToLogin')}
        </button>
      </div>
    </div>
  );
}
