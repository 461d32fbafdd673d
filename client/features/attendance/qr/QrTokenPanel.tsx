import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '@/components/ui/Button';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { useQrScanCount } from '../live/useQrScanCount';
import { countdownOf } from './countdown';
import { QrCodeImage } from './QrCodeImage';
import type { QrToken } from './types';
import { useNow } from './useNow';
import styles from './Qr.module.css';

const MAX_CODE_SIZE = 400;
const SIDE_ROOM = 96;

interface Props {
  token: QrToken;
  classTitle: string;
  busy: boolean;
  onExpired: () => void;
  onRegenerate: () => void;
  onDisable: () => void;
}

/** The active code with its time left and scan count. */
export function QrTokenPanel({ token, classTitle, busy, onExpired, onRegenerate, onDisable }: Props) {
  const { t } = useTranslation('attendance');
  const { width } = useResponsiveLayout();
  const now = useNow(true);
  const { expired, text } = countdownOf(token.expires_at, now);
  const scans = useQrScanCount(token.class_id, token.usage_count);
  const size = Math.max(120, Math.min(width - SIDE_ROOM, MAX_CODE_SIZE));

  useEffect(() => {
    if (expired) onExpired();
  }, [expired, onExpired]);

  return (
    <div className={styles.panel}>
      <div className={styles.codeFrame}>
        <QrCodeImage text={token.qr_url} size={size} label={t('qr.qrLabel', { title: classTitle })} />
      </div>
      <dl className={styles.facts}>
        <div className={styles.fact}>
          <dt>{t('qr.timeRemaining')}</dt>
          <dd className={expired ? styles.expired : styles.factValue} aria-live="polite" data-testid="qr-countdown">
            {expired ? t('qr.expired') : text}
          </dd>
        </div>
        <div className={styles.fact}>
          <dt>{t('qr.scanCount')}</dt>
          <dd className={styles.factValue} data-testid="qr-scan-count">
            {scans}
          </dd>
        </div>
      </dl>
      <p className={styles.hint}>{t('qr.instructions')}</p>
      <div className={styles.actions}>
        <Button title={t('qr.regenerate')} variant="secondary" disabled={busy} onClick={onRegenerate} />
        <Button title={t('qr.disable')} variant="outline-destructive" disabled={busy} onClick={onDisable} />
      </div>
    </div>
  );
}
