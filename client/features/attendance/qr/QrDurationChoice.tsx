import { useId } from 'react';
import { useTranslation } from 'react-i18next';
import { QR_DURATIONS, type QrDuration } from './types';
import styles from './Qr.module.css';

export function QrDurationChoice({ value, onChange }: { value: QrDuration; onChange: (value: QrDuration) => void }) {
  const { t } = useTranslation('attendance');
  const labelId = useId();
  return (
    <div className={styles.duration}>
      <p id={labelId} className={styles.label}>
        {t('qr.durationLabel')}
      </p>
      <div className={styles.segmented} role="radiogroup" aria-labelledby={labelId}>
        {QR_DURATIONS.map((minutes) => (
          <button
            key={minutes}
            type="button"
            role="radio"
            aria-checked={minutes === value}
            className={styles.segment}
            onClick={() => onChange(minutes)}
          >
            {t('qr.durationOption', { minutes })}
          </button>
        ))}
      </div>
    </div>
  );
}
