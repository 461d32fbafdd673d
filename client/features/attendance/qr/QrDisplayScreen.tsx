import { useCallback, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { alertCircleOutline, qrCodeOutline } from 'ionicons/icons';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { SkeletonPlaceholder } from '@/components/ui/SkeletonPlaceholder';
import { useDismiss } from '@/components/ui/navigation';
import { Toast } from '@/components/ui/toast/toastStore';
import { messageOf } from '@/features/classes/screen/joinFailure';
import { AnalyticsEvents, track } from '@/services/analytics';
import { useActiveQrToken, useDeactivateQrToken, useGenerateQrToken } from './queries';
import { QrDurationChoice } from './QrDurationChoice';
import { QrTokenPanel } from './QrTokenPanel';
import { DEFAULT_QR_DURATION, type QrDuration } from './types';
import styles from './Qr.module.css';

const positive = (text: string | null) => {
  const value = Number(text);
  return text && Number.isInteger(value) && value > 0 ? value : null;
};

/** `?classId=&classTitle=`: the class's check-in code, shown to the students in the room. */
export function QrDisplayScreen() {
  const { t } = useTranslation(['attendance', 'common']);
  const [params] = useSearchParams();
  const dismiss = useDismiss();
  const classId = positive(params.get('classId'));
  const classTitle = params.get('classTitle')?.trim() || t('qr.fallbackClassTitle');
  const query = useActiveQrToken(classId);
  const generate = useGenerateQrToken(classId ?? 0);
  const deactivate = useDeactivateQrToken(classId ?? 0);
  const [duration, setDuration] = useState<QrDuration>(DEFAULT_QR_DURATION);
  const token = query.data?.has_active_token ? query.data.token : null;
  const { refetch } = query;

  const create = async () => {
    if (classId === null) return;
    try {
      await generate.mutateAsync(duration);
    } catch (failure) {
      Toast.show({ type: 'error', message: messageOf(failure) ?? t('qr.generateFailed') });
      return;
    }
    void track(AnalyticsEvents.QR_ATTENDANCE_DISPLAYED, { class_id: classId });
  };

  const disable = async () => {
    if (!token) return;
    try {
      await deactivate.mutateAsync(token.token_id);
    } catch (failure) {
      Toast.show({ type: 'error', message: messageOf(failure) ?? t('qr.deactivateFailed') });
    }
  };

  const askRegenerate = () =>
    Alert.alert(t('qr.regenerateTitle'), t('qr.regenerateMessage'), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      { text: t('qr.regenerate'), onPress: () => void create() },
    ]);

  const askDisable = () =>
    Alert.alert(t('qr.disableTitle'), t('qr.disableMessage'), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      { text: t('qr.disable'), style: 'destructive', onPress: () => void disable() },
    ]);

  const close = () => {
    if (!token) {
      dismiss();
      return;
    }
    Alert.alert(t('qr.closeTitle'), t('qr.closeMessage'), [
      { text: t('qr.keepActive'), onPress: dismiss },
      {
        text: t('qr.deactivateAndClose'),
        style: 'destructive',
        onPress: () => void deactivate.mutateAsync(token.token_id).catch(() => undefined).finally(dismiss),
      },
    ]);
  };

  const onExpired = useCallback(() => void refetch(), [refetch]);

  let body;
  if (classId === null) {
    body = <StateMessage title={t('classes:classScreen.invalidTitle')} message={t('classes:classScreen.invalidMessage')} />;
  } else if (query.isPending) {
    body = (
      <div className={styles.body} role="status" aria-busy aria-label={t('common:loading')}>
        <SkeletonPlaceholder variant="section" height={320} />
        <SkeletonPlaceholder variant="line" />
      </div>
    );
  } else if (query.isError) {
    body = <StateMessage title={t('common:errors.title')} message={messageOf(query.error) ?? t('common:errors.generic')} />;
  } else if (token) {
    body = (
      <div className={styles.body}>
        <QrTokenPanel
          token={token}
          classTitle={classTitle}
          busy={generate.isPending || deactivate.isPending}
          onExpired={onExpired}
          onRegenerate={askRegenerate}
          onDisable={askDisable}
        />
      </div>
    );
  } else {
    body = (
      <div className={styles.body}>
        <div className={styles.empty}>
          <Icon icon={qrCodeOutline} size={64} color="var(--color-textSecondary)" />
          <h2 className={styles.title}>{t('qr.noActiveTitle')}</h2>
          <p className={styles.hint}>{t('qr.noActiveMessage')}</p>
        </div>
        <QrDurationChoice value={duration} onChange={setDuration} />
        <Button title={t('qr.generate')} size="large" fullWidth loading={generate.isPending} onClick={() => void create()} />
      </div>
    );
  }

  return (
    <div className={styles.screen}>
      <ModalHeader title={token ? classTitle : t('qr.title')} onClose={close} />
      {body}
    </div>
  );
}

function StateMessage({ title, message }: { title: string; message: string }) {
  const { t } = useTranslation('common');
  const dismiss = useDismiss();
  return (
    <div className={styles.centered} role="alert">
      <Icon icon={alertCircleOutline} size={56} color="var(--color-textSecondary)" />
      <h2 className={styles.title}>{title}</h2>
      <p className={styles.hint}>{message}</p>
      <Button title={t('buttons.back')} variant="secondary" onClick={dismiss} />
    </div>
  );
}
