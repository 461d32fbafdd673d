import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { eyeOffOutline, eyeOutline } from 'ionicons/icons';
import logoUrl from '@/assets/brand/logo.svg';
import { Button } from '@/components/ui/Button';
import { FormError } from '@/components/ui/FormError';
import { IconButton } from '@/components/ui/IconButton';
import { TextField } from '@/components/ui/TextField';
import { Config } from '@/constants/Config';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { sendSessionEvent } from './authAnalytics';
import { useAuth } from './AuthProvider';
import { forgotPasswordPath, isValidEmail, loginErrorType } from './loginRules';
import { useSessionNoticeAlert } from './sessionNotice';
import styles from './AuthScreen.module.css';

interface FieldErrors {
  email?: string;
  password?: string;
}

export function LoginScreen() {
  const { t } = useTranslation(['auth', 'validation']);
  const navigate = useNavigate();
  const { login, isLoading } = useAuth();
  const { isMobile } = useResponsiveLayout();
  useSessionNoticeAlert();
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [showPassword, setShowPassword] = useState(false);
  const [fieldErrors, setFieldErrors] = useState<FieldErrors>({});
  const [error, setError] = useState<string | null>(null);

  const validate = (): FieldErrors => {
    const errors: FieldErrors = {};
    if (!isValidEmail(email)) errors.email = t('validation:email.invalid');
    if (!password) errors.password = t('validation:password.required');
    return errors;
  };

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const errors = validate();
    setFieldErrors(errors);
    if (errors.email || errors.password) return;
    setError(null);
    const address = email.trim();
    try {
      const outcome = await login(address, password);
      if (outcome.kind === 'mfa-required') {
        // Kept in the history entry, not the address: the challenge must not
        // end up in browsing history or be shared with a copied link.
        navigate('/mfa-verify', { state: { challengeToken: outcome.challengeToken, email: outcome.email } });
      }
    } catch (failure) {
      const text = failure instanceof Error ? failure.message : String(failure);
      setError(text);
      void sendSessionEvent({
        name: 'login_failed',
        errorType: loginErrorType(text, failure instanceof Error ? failure.cause : undefined),
      });
    }
  };

  return (
    <div className={styles.screen}>
      {isMobile ? (
        <div className={styles.mobileBrand}>
          <img src={logoUrl} alt="" className={styles.mobileLogo} />
        </div>
      ) : null}
      <h1 className={styles.title}>{t('auth:login.title')}</h1>
      <FormError message={error} />
      <form className={styles.form} onSubmit={submit} noValidate>
        <TextField
          id="login-email"
          label={t('auth:login.emailLabel')}
          error={fieldErrors.email}
          type="email"
          autoComplete="username"
          inputMode="email"
          autoCapitalize="none"
          spellCheck={false}
          placeholder={t('auth:login.emailPlaceholder')}
          value={email}
          onChange={(event) => setEmail(event.target.value)}
        />
        <TextField
          id="login-password"
          label={t('auth:login.passwordLabel')}
          error={fieldErrors.password}
          type={showPassword ? 'text' : 'password'}
          autoComplete="current-password"
          placeholder="••••••••"
          value={password}
          onChange={(event) => setPassword(event.target.value)}
          trailing={
            <IconButton
              icon={showPassword ? eyeOffOutline : eyeOutline}
              label={showPassword ? t('auth:login.hidePassword') : t('auth:login.showPassword')}
              onPress={() => setShowPassword((shown) => !shown)}
              size={22}
              color="var(--color-textSecondary)"
            />
          }
        />

        <button type="button" className={`${styles.link} ${styles.forgot}`} onClick={() => navigate(forgotPasswordPath(email))}>
          {t('auth:login.forgotPassword')}
        </button>

        <Button type="submit" title={t('auth:login.submitButton')} size="large" fullWidth loading={isLoading} />
      </form>

      <p className={styles.signupLine}>
        <span>{t('auth:login.noAccount')}</span>
        <button type="button" className={styles.link} onClick={() => navigate('/onboarding-signup')}>
          {t('auth:login.signupLink')}
        </button>
      </p>
      <p className={styles.version}>{t('auth:login.versionLabel', { version: Config.version })}</p>
    </div>
  );
}
