import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate } from 'react-router';
import { alertCircleOutline, shieldCheckmarkOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { FormError } from '@/components/ui/FormError';
import { Icon } from '@/components/ui/Icon';
import { normalizeRoutePath } from '@/router/normalizeRoutePath';
import { CodeInput } from './CodeInput';
import { mfaFailureText } from './mfaRules';
import { completeMfaSignIn } from './sessionActions';
import { mfaApi } from './api';
import { BACKUP_CODE_LENGTH, TOTP_CODE_LENGTH } from './types';
import styles from './AuthScreen.module.css';

interface ChallengeState {
  challengeToken?: unknown;
  email?: unknown;
}

function challengeOf(state: unknown): { challengeToken: string; email: string } | null {
  const { challengeToken, email } = (state ?? {}) as ChallengeState;
  if (typeof challengeToken !== 'string' || !challengeToken) return null;
  return { challengeToken, email: typeof email === 'string' ? email : '' };
}

export function MfaVerifyScreen() {
  const { t } = useTranslation('auth');
  const navigate = useNavigate();
  const { state } = useLocation();
  const challenge = challengeOf(state);
  const [backupMode, setBackupMode] = useState(false);
  const [code, setCode] = useState('');
  const [submitting, setSubmitting] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const length = backupMode ? BACKUP_CODE_LENGTH : TOTP_CODE_LENGTH;
  const backToLogin = () => navigate(normalizeRoutePath('/(auth)/login'), { replace: true });

  if (!challenge) {
    return (
      <div className={`${styles.screen} ${styles.centered}`}>
        <div className={`${styles.iconCircle} ${styles.iconCircleError}`}>
          <Icon icon={alertCircleOutline} size={36} />
        </div>
        <p className={styles.subtitle} role="alert">
          {t('mfaVerify.errors.invalidSession')}
        </p>
        <Button title={t('mfaVerify.actions.backToLogin')} onClick={backToLogin} size="large" fullWidth />
      </div>
    );
  }

  const submit = async (value: string) => {
    if (submitting || value.length !== length) return;
    setSubmitting(true);
    setError(null);
    try {
      const answer = await mfaApi.verifyLoginMfa({ challenge_token: challenge.challengeToken, mfa_code: value });
      await completeMfaSignIn(answer);
    } catch (failure) {
      setError(mfaFailureText(failure, t('mfaVerify.errors.invalidCode')));
      setCode('');
      setSubmitting(false);
    }
  };

  const switchMode = () => {
    setBackupMode((current) => !current);
    setCode('');
    setError(null);
  };

  return (
    <div className={`${styles.screen} ${styles.centered}`}>
      <div className={styles.iconCircle}>
        <Icon icon={shieldCheckmarkOutline} size={36} />
      </div>
      <h1 className={styles.title}>{t('mfaVerify.title')}</h1>
      <p className={styles.subtitle}>
        {backupMode ? t('mfaVerify.subtitle.backupCode') : t('mfaVerify.subtitle.totpCode')}
      </p>
      <FormError message={error} />
      <CodeInput
        key={length}
        length={length}
        value={code}
        onChange={setCode}
        onComplete={(value) => void submit(value)}
        label={backupMode ? t('mfaVerify.subtitle.backupCode') : t('mfaVerify.subtitle.totpCode')}
        autoFocus
        disabled={submitting}
      />
      <div className={styles.actions}>
        <Button
          title={t('mfaVerify.actions.verify')}
          size="large"
          fullWidth
          disabled={code.length !== length}
          loading={submitting}
          onClick={() => void submit(code)}
        />
        <div className={styles.links}>
          <button type="button" className={styles.link} onClick={switchMode}>
            {backupMode ? t('mfaVerify.actions.useApp') : t('mfaVerify.actions.useBackup')}
          </button>
          <button type="button" className={styles.link} onClick={backToLogin}>
            {t('mfaVerify.actions.backToLogin')}
          </button>
        </div>
      </div>
    </div>
  );
}
