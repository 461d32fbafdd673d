import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { warningOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { Toast } from '@/components/ui/toast/toastStore';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { sendSessionEvent } from './authAnalytics';
import { CodeInput } from './CodeInput';
import { CurrentPasswordField } from './CurrentPasswordField';
import { isWrongPassword, mfaFailureText } from './mfaRules';
import { useDisableMfa } from './queries';
import { BACKUP_CODE_LENGTH, TOTP_CODE_LENGTH } from './types';
import styles from './MfaModal.module.css';

export function MfaDisableScreen() {
  const { t } = useTranslation(['profile', 'common']);
  const dismiss = useDismiss();
  useEscapeKey(dismiss);
  const disable = useDisableMfa();
  const [backupMode, setBackupMode] = useState(false);
  const [code, setCode] = useState('');
  const [password, setPassword] = useState('');
  const [passwordError, setPasswordError] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  const length = backupMode ? BACKUP_CODE_LENGTH : TOTP_CODE_LENGTH;

  const submit = (value: string) => {
    if (disable.isPending || value.length !== length || !password) return;
    setError(null);
    setPasswordError(null);
    disable.mutate({ code: value, password }, {
      onSuccess: () => {
        void sendSessionEvent({ name: 'mfa_disabled' });
        Toast.show({
          type: 'success',
          title: t('profile:mfaDisable.toast.disabledTitle'),
          message: t('profile:mfaDisable.toast.disabledMessage'),
          duration: 3000,
        });
        dismiss();
      },
      onError: (failure) => {
        if (isWrongPassword(failure)) {
          setPasswordError(mfaFailureText(failure, t('profile:mfaPassword.wrong')));
          setPassword('');
          return;
        }
        setError(mfaFailureText(failure, t('profile:mfaDisable.errors.invalidCode')));
        setCode('');
      },
    });
  };

  const switchMode = () => {
    setBackupMode((current) => !current);
    setCode('');
    setError(null);
  };

  return (
    <div className={styles.screen}>
      <ModalHeader title={t('profile:mfaDisable.title')} onClose={dismiss} />
      <div className={styles.body}>
        <div className={styles.warningBox} role="note">
          <Icon icon={warningOutline} size={22} className={styles.warningIcon} />
          <div>
            <p className={styles.warningTitle}>{t('profile:mfaDisable.warning.title')}</p>
            <p className={styles.muted}>{t('profile:mfaDisable.warning.message')}</p>
          </div>
        </div>
        <p className={styles.muted}>{t('profile:mfaPassword.disableNotice')}</p>
        <CurrentPasswordField
          value={password}
          onChange={setPassword}
          error={passwordError}
          disabled={disable.isPending}
          autoFocus
        />
        <p className={styles.muted}>
          {backupMode ? t('profile:mfaDisable.instructions.backupCode') : t('profile:mfaDisable.instructions.totpCode')}
        </p>
        {error ? (
          <p className={`${styles.muted} ${styles.error}`} role="alert">
            {error}
          </p>
        ) : null}
        <CodeInput
          key={length}
          length={length}
          value={code}
          onChange={setCode}
          onComplete={submit}
          label={backupMode ? t('profile:mfaDisable.instructions.backupCode') : t('profile:mfaDisable.instructions.totpCode')}
          disabled={disable.isPending}
        />
        <button type="button" className={styles.toggle} onClick={switchMode}>
          {backupMode ? t('profile:mfaDisable.toggle.useApp') : t('profile:mfaDisable.toggle.useBackup')}
        </button>
        <div className={styles.buttons}>
          <Button title={t('common:buttons.cancel')} variant="secondary" onClick={dismiss} />
          <Button
            title={t('profile:mfaDisable.buttons.disable')}
            variant="destructive"
            disabled={code.length !== length || !password}
            loading={disable.isPending}
            onClick={() => submit(code)}
          />
        </div>
      </div>
    </div>
  );
}
