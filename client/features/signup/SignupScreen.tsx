import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { BackButton } from '@/components/ui/BackButton';
import { useAuth } from '@/features/auth/AuthProvider';
import { AnalyticsEvents, track } from '@/services/analytics';
import { restartClientAt } from '@/services/sessionEvents';
import { SignupForm } from './SignupForm';
import { signupErrorType, type SignupValues } from './signupRules';
import authStyles from '@/features/auth/AuthScreen.module.css';

/** A member's own sign-up: the full form, then into the app. */
export function SignupScreen() {
  const { t } = useTranslation('auth');
  const navigate = useNavigate();
  const { signup } = useAuth();
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const submit = async (values: SignupValues) => {
    setBusy(true);
    setError(null);
    try {
      await signup({ ...values, beltColor: '' }, true);
    } catch (failure) {
      const message = failure instanceof Error ? failure.message : String(failure);
      void track(AnalyticsEvents.SIGNUP_FAILED, { error_type: signupErrorType(message), step: 'signup_form' });
      setError(message);
      setBusy(false);
      return;
    }
    restartClientAt('/');
  };

  return (
    <div className={authStyles.screen}>
      <div className={authStyles.header}>
        <BackButton />
      </div>
      <h1 className={authStyles.title}>{t('signup.title')}</h1>
      <SignupForm athlete submitLabel={t('signup.submitButton')} busy={busy} error={error} onSubmit={submit} />
      <p className={authStyles.signupLine}>
        <span>{t('signup.alreadyHaveAccount')}</span>
        <button type="button" className={authStyles.link} onClick={() => navigate('/login')}>
          {t('signup.loginLink')}
        </button>
      </p>
    </div>
  );
}
