import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { TextField } from '@/components/ui/TextField';
import { AnalyticsEvents, track } from '@/services/analytics';
import { isApiError } from '@/services/apiClient';
import { isValidEmail } from '@/features/auth/loginRules';
import { useTransferManagedAccount } from './queries';
import styles from './Members.module.css';

const STATUS_KEYS: Record<number, string> = {
  409: 'transfer.errors.emailUsed',
  429: 'transfer.errors.tooSoon',
  400: 'transfer.errors.notTransferable',
};

/** Hands a managed account over to its holder: `?userId=&academyId=&userName=`. */
export function TransferAccountScreen() {
  const { t } = useTranslation(['members', 'common']);
  const dismiss = useDismiss();
  const [params] = useSearchParams();
  const userId = Number(params.get('userId'));
  const academyId = Number(params.get('academyId'));
  const name = params.get('userName') ?? '';
  const transfer = useTransferManagedAccount();
  const [email, setEmail] = useState('');
  const [error, setError] = useState<string | null>(null);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!(userId > 0) || !(academyId > 0)) {
      Alert.alert(t('actions.errorTitle'), t('errors.generic'));
      return;
    }
    const address = email.trim();
    if (!address) return setError(t('transfer.emailRequired'));
    if (!isValidEmail(address)) return setError(t('transfer.emailInvalid'));
    setError(null);
    try {
      await transfer.mutateAsync({ academyId, userId, email: address });
      void track(AnalyticsEvents.TRANSFER_ACCOUNT_INITIATED);
      Alert.alert(t('transfer.sentTitle'), t('transfer.sentMessage', { email: address }), [{ onPress: dismiss }]);
    } catch (failure) {
      const key = isApiError(failure) ? STATUS_KEYS[failure.status] : undefined;
      const message = key ? t(key) : failure instanceof Error && failure.message ? failure.message : t('errors.generic');
      Alert.alert(t('actions.errorTitle'), message);
    }
  };

  return (
    <div className={styles.screen}>
      <ModalHeader title={t('transfer.title')} />
      <form className={`${styles.body} ${styles.narrow}`} onSubmit={submit} noValidate>
        <p className={styles.muted}>{t('transfer.intro', { name })}</p>
        <TextField
          id="transfer-email"
          type="email"
          label={t('transfer.emailLabel')}
          autoComplete="off"
          value={email}
          error={error}
          onChange={(event) => setEmail(event.target.value)}
        />
        <Button type="submit" title={t('transfer.send')} loading={transfer.isPending} />
      </form>
    </div>
  );
}
