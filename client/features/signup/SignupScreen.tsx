import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { BackButton } from '@/components/ui/BackButton';
import { useAuth } from '@/features/auth/AuthProvider';
import { graduationsApi } from '@/features/graduations/api';
import type { SignupGraduation } from '@/features/graduations/types';
import { useToast } from '@/hooks/useToast';
import { AnalyticsEvents, track } from '@/services/analytics';
import { restartClientAt } from '@/services/sessionEvents';
import { useSignupGraduationsStore } from '@/stores/signupGraduationsStore';
import { SignupForm } from './SignupForm';
import { SignupGraduations } from './SignupGraduations';
import { latestBeltColor, signupErrorType, type SignupValues } from './signupRules';
import authStyles from '@/features/auth/AuthScreen.module.css';

/** Records the belts entered before the account existed; false when any of them failed. */
async function saveGraduations(userId: number, graduations: readonly SignupGraduation[]): Promise<boolean> {
  const results = await Promise.allSettled(
    graduations.map(({ sportId, sportSlug, beltColor, stripes, dateAwarded, awardedBy, notes }) =>
      graduationsApi.createGraduation(userId, sportSlug, { sportId, beltColor, stripes, dateAwarded, awardedBy, notes }),
    ),
  );
  return results.every((result) => result.status === 'fulfilled');
}

/** A member's own sign-up: the full form with the belts earned so far, then into the app. */
export function SignupScreen() {
  const { t } = useTranslation('auth');
  const navigate = useNavigate();
  const toast = useToast();
  const { signup } = useAuth();
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [birthday, setBirthday] = useState('');
  const graduations = useSignupGraduationsStore((state) => state.graduations);
  const clearGraduations = useSignupGraduationsStore((state) => state.clearGraduations);

  // A new sign-up starts without the belts of an abandoned one.
  useEffect(() => clearGraduations(), [clearGraduations]);

  const submit = async (values: SignupValues) => {
    setBusy(true);
    setError(null);
    let userId: number | undefined;
    try {
      const user = await signup({ ...values, beltColor: latestBeltColor(graduations) }, true);
      userId = user?.id;
    } catch (failure) {
      const message = failure instanceof Error ? failure.message : String(failure);
      void track(AnalyticsEvents.SIGNUP_FAILED, { error_type: signupErrorType(message), step: 'signup_form' });
      setError(message);
      setBusy(false);
      return;
    }
    if (userId && graduations.length > 0 && !(await saveGraduations(userId, graduations))) {
      toast.info(t('signup.someGraduationsFailed'));
    }
    clearGraduations();
    restartClientAt('/');
  };

  return (
    <div className={authStyles.screen}>
      <div className={authStyles.header}>
        <BackButton />
      </div>
      <h1 className={authStyles.title}>{t('signup.title')}</h1>
      <SignupForm
        athlete
        submitLabel={t('signup.submitButton')}
        busy={busy}
        error={error}
        onSubmit={submit}
        onBirthdayChange={setBirthday}
        graduations={{
          count: graduations.length,
          render: (problem) => <SignupGraduations birthday={birthday} error={problem} />,
        }}
      />
      <p className={authStyles.signupLine}>
        <span>{t('signup.alreadyHaveAccount')}</span>
        <button type="button" className={authStyles.link} onClick={() => navigate('/login')}>
          {t('signup.loginLink')}
        </button>
      </p>
    </div>
  );
}
