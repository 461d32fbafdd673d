import { useTranslation } from 'react-i18next';
import { qrCodeOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import styles from './Qr.module.css';

/** This client has no camera scanner: students open the code's link instead. */
export function QrScanScreen() {
  const { t } = useTranslation(['attendance', 'common']);
  const dismiss = useDismiss();
  return (
    <div className={styles.screen}>
      <ModalHeader title={t('scan.title')} />
      <div className={styles.centered}>
        <Icon icon={qrCodeOutline} size={64} color="var(--color-textSecondary)" />
        <h2 className={styles.title}>{t('scan.unavailable')}</h2>
        <p className={styles.hint}>{t('scan.useMobile')}</p>
        <Button title={t('common:buttons.back')} variant="secondary" onClick={dismiss} />
      </div>
    </div>
  );
}
