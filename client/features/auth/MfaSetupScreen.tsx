import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { alertCircleOutline, checkmarkCircle, copyOutline, warningOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { IconButton } from '@/components/ui/IconButton';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { Toast } from '@/components/ui/toast/toastStore';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { sendSessionEvent } from './authAnalytics';
import { CodeInput } from './CodeInput';
import { CurrentPasswordField } from './CurrentPasswordField';
import { isWrongPassword, mfaFailureText } from './mfaRules';
import { useMfaSetup, useVerifyMfaSetup } from './queries';
import { TOTP_CODE_LENGTH } from './types';
import styles from './MfaModal.module.css';

type Step = 'scan' | 'verify' | 'backup';

async function copyText(text: string): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return false;
  }
}

export function MfaSetupScreen() {
  const { t } = useTranslation(['profile', 'common']);
  const dismiss = useDismiss();
  useEscapeKey(dismiss);
  const setup = useMfaSetup();
  const verify = useVerifyMfaSetup();
  const [step, setStep] = useState<Step>('scan');
  const [code, setCode] = useState('');
  const [password, setPassword] = useState('');
  const [passwordError, setPasswordError] = useState<string | null>(null);
  const [verifyError, setVerifyError] = useState<string | null>(null);
  const [saved, setSaved] = useState(false);

  // One set-up per opening: each call makes the server draw a new secret.
  const started = useRef(false);
  const { mutate: startSetup } = setup;
  useEffect(() => {
    if (started.current) return;
    started.current = true;
    startSetup();
  }, [startSetup]);

  const submitCode = (value: string) => {
    if (verify.isPending || value.length !== TOTP_CODE_LENGTH || !password) return;
    setVerifyError(null);
    setPasswordError(null);
    verify.mutate(
      { code: value, password },
      {
        onSuccess: () => setStep('backup'),
        onError: (error) => {
          if (isWrongPassword(error)) {
            setPasswordError(mfaFailureText(error, t('profile:mfaPassword.wrong')));
            setPassword('');
            return;
          }
          setVerifyError(mfaFailureText(error, t('profile:mfaSetup.errors.invalidCode')));
          setCode('');
        },
      },
    );
  };

  const copySecret = async (secret: string) => {
    if (await copyText(secret)) Toast.show({ type: 'success', title: t('profile:mfaSetup.toast.secretCopied'), duration: 1500 });
  };
  const copyCode = async (value: string) => {
    if (await copyText(value))
      Toast.show({ type: 'success', title: t('profile:mfaBackupCodes.toast.codeCopiedTitle'), duration: 1500 });
  };
  const copyAll = async (codes: string[]) => {
    if (await copyText(codes.join('\n')))
      Toast.show({
        type: 'success',
        title: t('profile:mfaBackupCodes.toast.allCopiedTitle'),
        message: t('profile:mfaBackupCodes.toast.allCopiedMessage'),
        duration: 2000,
      });
  };
  const finish = () => {
    void sendSessionEvent({ name: 'mfa_enabled' });
    Toast.show({
      type: 'success',
      title: t('profile:mfaSetup.toast.enabledTitle'),
      message: t('profile:mfaSetup.toast.enabledMessage'),
      duration: 3000,
    });
    dismiss();
  };

  const header = <ModalHeader title={t('profile:mfaSetup.title')} onClose={dismiss} />;

  if (setup.isError) {
    return (
      <div className={styles.screen}>
        {header}
        <div className={`${styles.body} ${styles.centered}`}>
          <Icon icon={alertCircleOutline} size={48} className={styles.error} />
          <p className={styles.muted} role="alert">
            {mfaFailureText(setup.error, t('profile:mfaSetup.errors.setupFailed'))}
          </p>
          <Button title={t('common:buttons.close')} variant="secondary" onClick={dismiss} />
        </div>
      </div>
    );
  }

  if (!setup.data) {
    return (
      <div className={styles.screen}>
        {header}
        <div className={`${styles.body} ${styles.centered}`} role="status">
          <p className={styles.muted}>{t('profile:mfaSetup.loading')}</p>
        </div>
      </div>
    );
  }

  const { secret, qr_code_url: qrCodeUrl, backup_codes: backupCodes } = setup.data;

  return (
    <div className={styles.screen}>
      {header}
      {step === 'scan' ? (
        <div className={styles.body}>
          <div className={styles.step}>
            <span className={styles.stepNumber}>1</span>
            <div className={styles.stepTexts}>
              <h2 className={styles.stepTitle}>{t('profile:mfaSetup.steps.scan.installTitle')}</h2>
              <p className={styles.muted}>{t('profile:mfaSetup.steps.scan.installDescription')}</p>
            </div>
          </div>
          <div className={styles.step}>
            <span className={styles.stepNumber}>2</span>
            <div className={styles.stepTexts}>
              <h2 className={styles.stepTitle}>{t('profile:mfaSetup.steps.scan.addAccountTitle')}</h2>
              <p className={styles.muted}>{t('profile:mfaSetup.steps.scan.addAccountDescription')}</p>
            </div>
          </div>
          <img className={styles.qr} src={qrCodeUrl} alt={t('profile:mfaSetup.steps.scan.qrAlt')} />
          <div className={styles.secretBox}>
            <h3 className={styles.stepTitle}>{t('profile:mfaSetup.steps.scan.mobileTitle')}</h3>
            <p className={styles.muted}>{t('profile:mfaSetup.steps.scan.mobileDescription')}</p>
            <div className={styles.secretRow}>
              <p className={styles.secret}>{secret}</p>
              <IconButton
                icon={copyOutline}
                label={t('profile:mfaSetup.steps.scan.copySecret')}
                onPress={() => void copySecret(secret)}
                color="var(--color-primary)"
              />
            </div>
          </div>
          <Button title={t('common:buttons.continue')} size="large" fullWidth onClick={() => setStep('verify')} />
        </div>
      ) : null}

      {step === 'verify' ? (
        <div className={styles.body}>
          <div className={styles.step}>
            <span className={styles.stepNumber}>3</span>
            <div className={styles.stepTexts}>
              <h2 className={styles.stepTitle}>{t('profile:mfaSetup.steps.verify.title')}</h2>
              <p className={styles.muted}>{t('profile:mfaSetup.steps.verify.description')}</p>
            </div>
          </div>
          <p className={styles.muted}>{t('profile:mfaPassword.enableNotice')}</p>
          <CurrentPasswordField
            value={password}
            onChange={setPassword}
            error={passwordError}
            disabled={verify.isPending}
            autoFocus
          />
          {verifyError ? (
            <p className={`${styles.muted} ${styles.error}`} role="alert">
              {verifyError}
            </p>
          ) : null}
          <CodeInput
            length={TOTP_CODE_LENGTH}
            value={code}
            onChange={setCode}
            onComplete={submitCode}
            label={t('profile:mfaSetup.steps.verify.title')}
            disabled={verify.isPending}
          />
          <div className={styles.buttons}>
            <Button title={t('common:buttons.back')} variant="secondary" onClick={() => setStep('scan')} />
            <Button
              title={t('profile:mfaSetup.steps.verify.confirm')}
              disabled={code.length !== TOTP_CODE_LENGTH || !password}
              loading={verify.isPending}
              onClick={() => submitCode(code)}
            />
          </div>
        </div>
      ) : null}

      {step === 'backup' ? (
        <div className={`${styles.body} ${styles.centered}`}>
          <Icon icon={checkmarkCircle} size={56} className={styles.success} />
          <h2 className={styles.stepTitle}>{t('profile:mfaSetup.steps.backup.title')}</h2>
          <p className={styles.muted}>{t('profile:mfaSetup.steps.backup.description')}</p>
          <div className={styles.codes}>
            {backupCodes.map((backupCode) => (
              <button key={backupCode} type="button" className={styles.code} onClick={() => void copyCode(backupCode)}>
                {backupCode}
              </button>
            ))}
          </div>
          <Button title={t('profile:mfaBackupCodes.copyAll')} variant="secondary" leftIcon={copyOutline} onClick={() => void copyAll(backupCodes)} />
          <div className={styles.warningBox}>
            <Icon icon={warningOutline} size={22} className={styles.warningIcon} />
            <p className={styles.muted}>{t('profile:mfaBackupCodes.warning')}</p>
          </div>
          <label className={styles.check}>
            <input type="checkbox" checked={saved} onChange={(event) => setSaved(event.target.checked)} />
            {t('profile:mfaSetup.steps.backup.confirmSaved')}
          </label>
          <Button title={t('common:buttons.done')} size="large" fullWidth disabled={!saved} onClick={finish} />
        </div>
      ) : null}
    </div>
  );
}
