import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { Button } from '@/components/ui/Button';
import { useLinkTokenOnce } from '@/features/academies/useLinkTokenOnce';
import { isApiError } from '@/services/apiClient';
import { useAcceptInvitation } from './queries';
import { acceptErrorKey } from './types';
import styles from '@/features/academies/AcademyScreens.module.css';

const AGENDA = '/(app)/(tabs)';

/** Opened from the invitation e-mail: accepts once, as soon as the visitor is signed in. */
export function AcceptInvitationScreen() {
  const { t } = useTranslation(['academy', 'common']);
  const navigate = useNavigate();
  const accept = useAcceptInvitation();
  const [failureKey, setFailureKey] = useState<string | null>(null);
  const { token, isAuthenticated } = useLinkTokenOnce((linkToken) => {
    accept
      .mutateAsync(linkToken)
      .then(() => navigate(AGENDA, { replace: true }))
      .catch((failure: unknown) => setFailureKey(acceptErrorKey(isApiError(failure) ? failure : undefined)));
  });
  const errorKey = token ? failureKey : 'accept.errors.notFound';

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
