import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { Button } from '@/components/ui/Button';
import { useSession } from '@/hooks/session/useSession';
import { AnalyticsEvents, track } from '@/services/analytics';
import { authApi } from './api';
import { LinkOutcome } from './LinkOutcome';
import { linkErrorKey, useLinkParams } from './linkParams';
import { useBackToLogin } from './useBackToLogin';

export const VERIFY_ERROR_KEYS: Record<string, string> = {
  already_used: 'verifyEmail.errors.alreadyUsed',
  expired: 'verifyEmail.errors.expired',
  invalid_token: 'verifyEmail.errors.invalidToken',
};

type State = { kind: 'pending' } | { kind: 'success' } | { kind: 'failure'; message: string };

export function VerifyEmailScreen() {
  const { t } = useTranslation('auth');
  const navigate = useNavigate();
  const backToLogin = useBackToLogin();
  const { isAuthenticated } = useSession();
  const { id, token } = useLinkParams(['id', 'token'] as const);
  const [state, setState] = useState<State>({ kind: 'pending' });
  // A link is spent by its first use: never send it twice.
  const started = useRef(false);

  useEffect(() => {
    if (started.current) return;
    started.current = true;
    if (!id || !token) {
      setState({ kind: 'failure', message: t('verifyEmail.errors.invalidParams') });
      void track(AnalyticsEvents.EMAIL_VERIFICATION_FAILED, { error_type: 'invalid_params' });
      return;
    }
    authApi.verifyEmailByToken(id, token).then(
      () => {
        void track(AnalyticsEvents.EMAIL_VERIFIED);
        setState({ kind: 'success' });
      },
      (failure: unknown) => {
        const message = failure instanceof Error ? failure.message : '';
        const key = linkErrorKey(message, VERIFY_ERROR_KEYS);
        setState({ kind: 'failure', message: key ? t(key) : message || t('verifyEmail.errors.generic') });
        void track(AnalyticsEvents.EMAIL_VERIFICATION_FAILED, { error_type: key ? message : message || 'unknown' });
      },
    );
  }, [id, token, t]);

  if (state.kind === 'pending') return <LinkOutcome kind="pending" message={t('verifyEmail.verifying')} />;
  if (state.kind === 'failure') {
    return (
      <LinkOutcome kind="failure" title={t('verifyEmail.errorTitle')} message={state.message}>
        <Button title={t('backToLogin')} size="large" fullWidth onClick={backToLogin} />
      </LinkOutcome>
    );
  }
  const message = `${t('verifyEmail.successMessage')} ${isAuthenticated ? t('verifyEmail.continueSignedIn') : t('verifyEmail.continueSignedOut')}`;
  return (
    <LinkOutcome kind="success" title={t('verifyEmail.successTitle')} message={message}>
      {isAuthenticated ? (
        <Button title={t('verifyEmail.continueButton')} size="large" fullWidth onClick={() => navigate('/(app)/(tabs)', { replace: true })} />
      ) : (
        <Button title={t('verifyEmail.loginButton')} size="large" fullWidth onClick={() => navigate('/login', { replace: true })} />
      )}
    </LinkOutcome>
  );
}
