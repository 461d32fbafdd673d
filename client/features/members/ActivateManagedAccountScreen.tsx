import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useSearchParams } from 'react-router';
import { alertCircleOutline, checkmarkOutline, eyeOffOutline, eyeOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { FormError } from '@/components/ui/FormError';
import { Icon } from '@/components/ui/Icon';
import { IconButton } from '@/components/ui/IconButton';
import { TextField } from '@/components/ui/TextField';
import { Config } from '@/constants/Config';
import { authApi } from '@/features/auth/api';
import { activationErrorKey } from './memberRules';
import { PasswordChecklist } from '@/features/auth/PasswordChecklist';
import { passwordProblem } from '@/features/auth/passwordRules';
import styles from '@/features/auth/AuthScreen.module.css';

const LOGIN = '/(auth)/login';

/** Opened from the hand-over e-mail: the member chooses a password and the account becomes theirs. */
export function ActivateManagedAccountScreen() {
  const { t } = useTranslation(['auth', 'common', 'validation']);
  const navigate = useNavigate();
  const [params] = useSearchParams();
  const id = params.get('id')?.trim() ?? '';
  const token = params.get('token')?.trim() ?? '';
  const [password, setPassword] = useState('');
  const [shown, setShown] = useState(false);
  const [fieldError, setFieldError] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const [done, setDone] = useState(false);
  const toLogin = () => navigate(LOGIN, { replace: true });

  if (!id || !token) {
    return (
      <div className={`${styles.screen} ${styles.centered}`}>
        <div className={`${styles.iconCircle} ${styles.iconCircleError}`}>
          <Icon icon={alertCircleOutline} size={36} />
        </div>
        <h1 className={styles.title}>{t('transferManagedAccount.invalidLinkTitle')}</h1>
        <p className={styles.subtitle}>{t('transferManagedAccount.invalidLinkMessage')}</p>
        <Button title={t('transferManagedAccount.backToLogin')} onClick={toLogin} />
      </div>
    );
  }

  if (done) {
    return (
      <div className={`${styles.screen} ${styles.centered}`}>
        <div className={styles.iconCircle}>
          <Icon icon={checkmarkOutline} size={36} />
        </div>
        <h1 className={styles.title}>{t('transferManagedAccount.successTitle')}</h1>
        <p className={styles.subtitle}>{t('transferManagedAccount.successMessage')}</p>
        <h2 className={styles.title}>{t('transferManagedAccount.downloadApp.title')}</h2>
        <p className={styles.subtitle}>{t('transferManagedAccount.downloadApp.description')}</p>
        <div className={styles.actions}>
          <Button title={t('transferManagedAccount.downloadApp.button')} onClick={() => window.open(Config.downloadPageUrl, '_blank', 'noopener')} />
          <Button title={t('transferManagedAccount.loginButton')} variant="secondary" onClick={toLogin} />
        </div>
      </div>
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
      await authApi.completeTransferManagedAccount(id, token, password);
      setDone(true);
    } catch (failure) {
      const message = failure instanceof Error ? failure.message : '';
      const code = (failure as { code?: string } | null)?.code;
      const key = activationErrorKey(code) ?? activationErrorKey(message);
      setError(key ? t(key) : message || t('transferManagedAccount.errors.generic'));
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className={styles.screen}>
      <h1 className={styles.title}>{t('transferManagedAccount.title')}</h1>
      <p className={styles.subtitle}>{t('transferManagedAccount.description')}</p>
      <FormError message={error} />
      <form className={styles.form} onSubmit={submit} noValidate>
        <TextField
          id="activation-password"
          label={t('transferManagedAccount.newPasswordLabel')}
          type={shown ? 'text' : 'password'}
          autoComplete="new-password"
          value={password}
          error={fieldError}
          onChange={(event) => setPassword(event.target.value)}
          trailing={
            <IconButton
              icon={shown ? eyeOffOutline : eyeOutline}
              label={shown ? t('auth:login.hidePassword') : t('auth:login.showPassword')}
              onPress={() => setShown((value) => !value)}
              size={22}
              color="var(--color-textSecondary)"
            />
          }
        />
        <PasswordChecklist password={password} />
        <Button type="submit" title={t('transferManagedAccount.submitButton')} loading={busy} />
      </form>
      <div className={styles.links}>
        <button type="button" className={styles.link} onClick={toLogin}>
          {t('transferManagedAccount.backToLogin')}
        </button>
      </div>
    </div>
  );
}
