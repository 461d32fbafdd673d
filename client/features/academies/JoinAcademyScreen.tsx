import { useEffect, useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate, useSearchParams } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { safeLocalStorage } from '@/components/ui/safeStorage';
import { TextField } from '@/components/ui/TextField';
import { useSession } from '@/hooks/session/useSession';
import { isApiError } from '@/services/apiClient';
import { AnalyticsEvents, track } from '@/services/analytics';
import { PENDING_DEEPLINK_KEY } from '@/stores/authStore';
import { useProfileStore } from '@/stores/profileStore';
import { getFriendlyErrorMessageWithContext } from '@/utils/errorMessages';
import { JOIN_CODE_MIN_LENGTH, joinCodeProblem } from './formRules';
import { rememberPendingJoinLink } from './pendingJoinLink';
import { useJoinAcademy } from './queries';
import { UserRoleStatus } from './types';
import styles from './AcademyScreens.module.css';

type Outcome = { pending: boolean; academyName: string };

export function JoinAcademyScreen() {
  const { t } = useTranslation(['academy', 'common']);
  const navigate = useNavigate();
  const { pathname, search } = useLocation();
  const [params] = useSearchParams();
  const { isInitializing, isAuthenticated } = useSession();
  const join = useJoinAcademy();
  const [code, setCode] = useState(() => (params.get('code') ?? '').toUpperCase());
  const [error, setError] = useState<string | null>(null);
  const [outcome, setOutcome] = useState<Outcome | null>(null);

  useEffect(() => {
    if (isInitializing) return;
    if (isAuthenticated) {
      safeLocalStorage.remove(PENDING_DEEPLINK_KEY);
      return;
    }
    // Brought back here once the visitor has signed up or signed in.
    rememberPendingJoinLink({ pathname, search });
    navigate('/(auth)/signup', { replace: true });
  }, [isInitializing, isAuthenticated, navigate, pathname, search]);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const problem = joinCodeProblem(code);
    if (problem) {
      setError(problem === 'required' ? t('join.codeRequired') : t('join.codeTooShort', { min: JOIN_CODE_MIN_LENGTH }));
      return;
    }
    try {
      await join.mutateAsync(code.trim());
    } catch (failure) {
      const status = isApiError(failure) ? failure.status : undefined;
      const message = getFriendlyErrorMessageWithContext(
        'joinAcademy',
        isApiError(failure) ? failure.message : undefined,
        failure instanceof Error ? failure.message : String(failure),
        status,
      );
      if (status === 400 || status === 404) setError(message);
      else Alert.alert(t('academy:errors.title'), message);
      return;
    }
    const { user, activeAcademyId, academiesCache } = useProfileStore.getState();
    const entry = user?.user_roles?.find((candidate) => candidate.academy_id === activeAcademyId);
    const academyName = (activeAcademyId !== null ? academiesCache[activeAcademyId]?.name : '') || t('join.academyFallback');
    void track(AnalyticsEvents.ACADEMY_JOINED, {
      academy_id: activeAcademyId ?? 0,
      academy_name: academyName,
      join_code: code.trim(),
    });
    setOutcome({ pending: entry?.status === UserRoleStatus.PendingForApproval, academyName });
  };

  if (!isAuthenticated) return null;

  if (outcome) {
    return (
      <div className={styles.screen}>
        <div className={styles.centered} role="status">
          <h1 className={styles.title}>{outcome.pending ? t('join.sentTitle') : t('join.welcomeTitle')}</h1>
          <p className={styles.hint}>
            {outcome.pending ? t('join.sentMessage', { academyName: outcome.academyName }) : t('join.welcomeMessage')}
          </p>
          <Button title={t('common:buttons.ok')} onClick={() => navigate('/(app)/(tabs)', { replace: true })} />
        </div>
      </div>
    );
  }

  return (
    <div className={styles.screen}>
      <ModalHeader title={t('join.title')} />
      <form className={styles.body} onSubmit={submit} noValidate>
        <p className={styles.hint}>{t('join.intro')}</p>
        <TextField
          id="join-code"
          label={t('join.codeLabel')}
          placeholder={t('join.codePlaceholder')}
          value={code}
          error={error}
          autoCapitalize="characters"
          autoComplete="off"
          spellCheck={false}
          onChange={(event) => {
            setCode(event.target.value.toUpperCase());
            setError(null);
          }}
        />
        <Button type="submit" title={t('join.submit')} size="large" fullWidth loading={join.isPending} />
      </form>
    </div>
  );
}
