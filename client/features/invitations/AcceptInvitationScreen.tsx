import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate, useSearchParams } from 'react-router';
import { Button } from '@/components/ui/Button';
import { safeLocalStorage } from '@/components/ui/safeStorage';
import { rememberPendingJoinLink } from '@/features/academies/pendingJoinLink';
import { useSession } from '@/hooks/session/useSession';
import { isApiError } from '@/services/apiClient';
import { PENDING_DEEPLINK_KEY } from '@/stores/authStore';
import { useAcceptInvitation } from './queries';
import { acceptErrorKey } from './types';
import styles from '@/features/academies/AcademyScreens.module.css';

const AGENDA = '/(app)/(tabs)';

/** Opened from the invitation e-mail: accepts once, as soon as the visitor is signed in. */
export function AcceptInvitationScreen() {
  const { t } = useTranslation(['academy', 'common']);
  const navigate = useNavigate();
  const { pathname, search } = useLocation();
  const [params] = useSearchParams();
  const token = params.get('token')?.trim() ?? '';
  const { isInitializing, isAuthenticated } = useSession();
  const accept = useAcceptInvitation();
  const [errorKey, setErrorKey] = useState<string | null>(token ? null : 'accept.errors.notFound');
  const started = useRef(false);

  useEffect(() => {
    if (isInitializing) return;
    if (!isAuthenticated) {
      // Brought back here once the visitor has signed in.
      rememberPendingJoinLink({ pathname, search });
      navigate('/(auth)/login', { replace: true });
      return;
    }
    safeLocalStorage.remove(PENDING_DEEPLINK_KEY);
    if (!token || started.current) return;
    started.current = true;
    accept
      .mutateAsync(token)
      .then(() => navigate(AGENDA, { replace: true }))
      .catch((failure: unknown) => setErrorKey(acceptErrorKey(isApiError(failure) ? failure : undefined)));
  }, [isInitializing, isAuthenticated, navigate, pathname, search, token, accept]);

  if (!isAuthenticated) return null;

  return (
    <div className={styles.screen}>
      <div className={styles.centered} role={errorKey ? 'alert' : 'status'}>
        <h1 className={styles.title}>{errorKey ? t('accept.failedTitle') : t('accept.title')}</h1>
        <p className={styles.hint}>{errorKey ? t(errorKey) : t('accept.working')}</p>
        {errorKey && <Button title={t('accept.goHome')} onClick={() => navigate(AGENDA, { replace: true })} />}
      </div>
    </div>
  );
}
