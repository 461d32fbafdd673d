import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { Button } from '@/components/ui/Button';
import { useSession } from '@/hooks/session/useSession';
import { authApi } from './api';
import { LinkOutcome } from './LinkOutcome';
import { linkErrorKey, useLinkParams } from './linkParams';
import { refreshUserProfile } from './sessionActions';
import { useBackToLogin } from './useBackToLogin';

export const CONFIRM_ERROR_KEYS: Record<string, string> = {
  already_used: 'confirmEmailUpdate.errors.alreadyUsed',
  expired: 'confirmEmailUpdate.errors.expired',
  invalid_code: 'confirmEmailUpdate.errors.invalidCode',
  too_many_attempts: 'confirmEmailUpdate.errors.tooManyAttempts',
  verification_not_found: 'confirmEmailUpdate.errors.notFound',
  email_already_in_use: 'confirmEmailUpdate.errors.emailInUse',
};

type State = { kind: 'pending' } | { kind: 'success' } | { kind: 'failure'; message: string };

export function ConfirmEmailUpdateScreen() {
  const { t } = useTranslation('auth');
  const navigate = useNavigate();
  const backToLogin = useBackToLogin();
  const { isAuthenticated } = useSession();
  const { id, token } = useLinkParams(['id', 'token'] as const);
  const [state, setState] = useState<State>({ kind: 'pending' });
  const started = useRef(false);

  useEffect(() => {
    if (started.current) return;
    started.current = true;
    if (!id || !token) {
      setState({ kind: 'failure', message: t('confirmEmailUpdate.errors.invalidParams') });
      return;
    }
    authApi.confirmEmailUpdate(id, token).then(
      async () => {
        if (isAuthenticated) await refreshUserProfile().catch(() => undefined);
        setState({ kind: 'success' });
      },
      (failure: unknown) => {
        const message = failure instanceof Error ? failure.message : '';
        const key = linkErrorKey(message, CONFIRM_ERROR_KEYS);
        setState({ kind: 'failure', message: key ? t(key) : message || t('confirmEmailUpdate.errors.generic') });
      },
    );
  }, [id, token, t, isAuthenticated]);

  if (state.kind === 'pending') return <LinkOutcome kind="pending" message={t('confirmEmailUpdate.confirming')} />;
  if (state.kind === 'failure') {
    return (
      <LinkOutcome kind="failure" title={t('confirmEmailUpdate.errorTitle')} message={state.message}>
        <Button title={t('backToLogin')} size="large" fullWidth onClick={backToLogin} />
      </LinkOutcome>
    );
  }
  const message = `${t('confirmEmailUpdate.successMessage')} ${isAuthenticated ? t('verifyEmail.continueSignedIn') : t('confirmEmailUpdate.continueSignedOut')}`;
  return (
    <LinkOutcome kind="success" title={t('confirmEmailUpdate.successTitle')} message={message}>
      {isAuthenticated ? (
        <Button title={t('verifyEmail.continueButton')} size="large" fullWidth onClick={() => navigate('/(app)/(tabs)', { replace: true })} />
      ) : (
        <Button title={t('verifyEmail.loginButton')} size="large" fullWidth onClick={() => navigate('/login', { replace: true })} />
      )}
    </LinkOutcome>
  );
}
