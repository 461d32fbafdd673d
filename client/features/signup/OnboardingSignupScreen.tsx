import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate } from 'react-router';
import { checkmarkCircleOutline } from 'ionicons/icons';
import { BackButton } from '@/components/ui/BackButton';
import { Button } from '@/components/ui/Button';
import { FormError } from '@/components/ui/FormError';
import { Icon } from '@/components/ui/Icon';
import { CreateAcademyScreen } from '@/features/academies/CreateAcademyScreen';
import { useAuth } from '@/features/auth/AuthProvider';
import { AnalyticsEvents, track } from '@/services/analytics';
import { initialStep, progressIndex, stepNumber, type OnboardingStep } from './onboardingSteps';
import { SignupForm } from './SignupForm';
import type { SignupValues } from './signupRules';
import authStyles from '@/features/auth/AuthScreen.module.css';
import styles from './Onboarding.module.css';

const PROGRESS = ['progress.step1', 'progress.step2', 'progress.step3', 'progress.step4'] as const;

const LEAVE_MS = 150;

/** Joining as a member, or the owner's path: welcome, account, academy, done. */
export function OnboardingSignupScreen() {
  const { t } = useTranslation(['onboarding', 'auth']);
  const navigate = useNavigate();
  const { search } = useLocation();
  const { signup } = useAuth();
  const [step, setStep] = useState<OnboardingStep>(() => initialStep(new URLSearchParams(search).get('step')));
  const [direction, setDirection] = useState<'forward' | 'back'>('forward');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [academyCreated, setAcademyCreated] = useState(false);
  const reached = useRef<OnboardingStep>(step);
  const finished = useRef(false);

  useEffect(() => {
    reached.current = step;
  }, [step]);

  // Leaving before the end tells how far the owner got.
  useEffect(
    () => () => {
      const last = reached.current;
      if (!finished.current && last !== 'choice') {
        void track(AnalyticsEvents.ONBOARDING_ABANDONED, { step_number: stepNumber(last), step_name: last });
      }
    },
    [],
  );

  // The step on screen leaves first (150 ms), then the next one comes in.
  const [leaving, setLeaving] = useState<'forward' | 'back' | null>(null);
  const leaveTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(leaveTimer.current), []);
  const go = (next: OnboardingStep, way: 'forward' | 'back' = 'forward') => {
    setError(null);
    const reduced = typeof window.matchMedia === 'function' && window.matchMedia('(prefers-reduced-motion: reduce)').matches;
    const enter = () => {
      setLeaving(null);
      setDirection(way);
      setStep(next);
    };
    if (reduced) {
      enter();
      return;
    }
    setLeaving(way);
    clearTimeout(leaveTimer.current);
    leaveTimer.current = setTimeout(enter, LEAVE_MS);
  };
  const completed = (done: OnboardingStep) =>
    void track(AnalyticsEvents.ONBOARDING_STEP_COMPLETED, { step_number: stepNumber(done), step_name: done, path: 'create' });

  const createAccount = async (values: SignupValues) => {
    setBusy(true);
    setError(null);
    try {
      await signup({ ...values, gender: '', weightCategory: '', beltColor: '' }, true);
      completed('account');
      go('academy');
    } catch (failure) {
      setError(failure instanceof Error && failure.message ? failure.message : t('errors.signupFailed'));
    } finally {
      setBusy(false);
    }
  };

  const enterApp = () => {
    finished.current = true;
    void track(AnalyticsEvents.ONBOARDING_COMPLETED, { path: 'create', academy_created: academyCreated });
    navigate('/(app)/(tabs)', { replace: true });
  };

  const progress = progressIndex(step);

  return (
    <div className={authStyles.screen}>
      {progress !== null ? (
        <ol className={styles.progress} aria-label={t(PROGRESS[progress - 1])}>
          {PROGRESS.map((key, index) => (
            <li key={key} className={index < progress ? styles.progressDone : undefined} aria-current={index === progress - 1 ? 'step' : undefined}>
              <span className={styles.progressBar} />
              <span className={styles.progressLabel}>{t(key)}</span>
            </li>
          ))}
        </ol>
      ) : null}
      <div
        key={step}
        className={`${styles.step} ${
          leaving ? (leaving === 'back' ? styles.toRight : styles.toLeft) : direction === 'back' ? styles.fromLeft : styles.fromRight
        }`}
      >
        {step === 'choice' ? (
          <>
            <h1 className={authStyles.title}>{t('auth:signup.title')}</h1>
            <div className={styles.choices}>
              <button
                type="button"
                className={styles.choice}
                onClick={() => {
                  void track(AnalyticsEvents.ONBOARDING_STEP_COMPLETED, { step_number: 0, step_name: 'choice', path: 'create' });
                  go('welcome');
                }}
              >
                <span className={styles.choiceNumber}>01</span>
                <span className={styles.choiceLabel}>{t('choice.ownerLabel')}</span>
                <span className={styles.choiceTitle}>{t('choice.createAcademy.title')}</span>
                <span className={styles.choiceText}>{t('choice.createAcademy.description')}</span>
              </button>
              <button type="button" className={styles.choice} onClick={() => navigate('/signup')}>
                <span className={styles.choiceNumber}>02</span>
                <span className={styles.choiceLabel}>{t('choice.joinLabel')}</span>
                <span className={styles.choiceTitle}>{t('choice.joinAcademy.title')}</span>
                <span className={styles.choiceText}>{t('choice.joinAcademy.description')}</span>
              </button>
            </div>
            <p className={authStyles.signupLine}>
              <span>{t('choice.alreadyRegistered')}</span>
              <button type="button" className={authStyles.link} onClick={() => navigate('/login')}>
                {t('choice.logIn')}
              </button>
            </p>
          </>
        ) : null}

        {step === 'welcome' ? (
          <>
            <div className={authStyles.header}>
              <BackButton onPress={() => go('choice', 'back')} />
            </div>
            <h1 className={authStyles.title}>{t('welcome.title')}</h1>
            <p className={authStyles.subtitle}>{t('welcome.subtitle')}</p>
            <ol className={styles.plan}>
              <li>{t('welcome.stepAccount')}</li>
              <li>{t('welcome.stepAcademy')}</li>
              <li>{t('welcome.stepValidation')}</li>
            </ol>
            <p className={styles.note}>{t('welcome.validationNote')}</p>
            <Button
              title={t('welcome.getStarted')}
              size="large"
              fullWidth
              onClick={() => {
                completed('welcome');
                go('account');
              }}
            />
          </>
        ) : null}

        {step === 'account' ? (
          <>
            <h1 className={authStyles.title}>{t('account.title')}</h1>
            <p className={authStyles.subtitle}>{t('account.subtitle')}</p>
            <SignupForm athlete={false} submitLabel={t('account.submit')} busy={busy} error={error} onSubmit={createAccount} />
          </>
        ) : null}

        {step === 'academy' ? (
          <>
            <h1 className={authStyles.title}>{t('academy.title')}</h1>
            <p className={authStyles.subtitle}>{t('academy.subtitle')}</p>
            <FormError message={error} />
            <CreateAcademyScreen
              onboarding={{
                onCreated: () => {
                  setAcademyCreated(true);
                  completed('academy');
                  go('success');
                },
                onFailed: (message) => setError(message ?? t('errors.academyFailed')),
              }}
            />
            <Button
              title={t('academy.skip')}
              variant="secondary"
              fullWidth
              onClick={() => {
                completed('academy');
                go('success');
              }}
            />
          </>
        ) : null}

        {step === 'success' ? (
          <div className={`${authStyles.screen} ${authStyles.centered}`}>
            <div className={authStyles.iconCircle}>
              <Icon icon={checkmarkCircleOutline} size={40} />
            </div>
            <h1 className={authStyles.title}>{t('success.title')}</h1>
            <p className={authStyles.subtitle}>{academyCreated ? t('success.academyCreated') : t('success.academySkipped')}</p>
            <ul className={styles.tips}>
              {(academyCreated ? ['success.tipsCreated1', 'success.tipsCreated2'] : ['success.tipsSkipped1', 'success.tipsSkipped2']).map((key) => (
                <li key={key}>{t(key)}</li>
              ))}
            </ul>
            <Button title={t('success.enterButton')} size="large" fullWidth onClick={enterApp} />
          </div>
        ) : null}
      </div>
    </div>
  );
}
