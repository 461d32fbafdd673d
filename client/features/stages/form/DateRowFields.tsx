import { useTranslation } from 'react-i18next';
import { DatePicker } from '@/components/ui/datePicker/DatePicker';
import { toNativeInputValue } from '@/utils/datePicker';
import { pickDay, pickTime, type DateRow } from './stageFormRules';
import styles from './StageForm.module.css';

const FIVE_MINUTES = 300;

interface Props {
  row: DateRow;
  error?: string;
  onChange: (field: 'startTime' | 'endTime', iso: string) => void;
}

const timeOf = (iso: string) => {
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? '' : toNativeInputValue(date, 'datetime').slice(11, 16);
};

/** A workshop date's start and end, each a day and a time of day. */
export function DateRowFields({ row, error, onChange }: Props) {
  const { t } = useTranslation('stages');
  const moment = (field: 'startTime' | 'endTime', label: string, timeLabel: string, invalid: boolean) => (
    <div className={styles.section}>
      <p className={styles.label}>{label}</p>
      <div className={styles.moment}>
        <DatePicker
          mode="date"
          value={row[field]}
          onChange={(picked) => {
            const next = pickDay(row[field], picked, new Date());
            if (next) onChange(field, next);
          }}
        />
        <input
          type="time"
          step={FIVE_MINUTES}
          className={styles.time}
          aria-label={timeLabel}
          aria-invalid={invalid || undefined}
          value={timeOf(row[field])}
          onChange={(event) => {
            const next = pickTime(row[field], event.target.value);
            if (next) onChange(field, next);
          }}
        />
      </div>
    </div>
  );
  return (
    <>
      {moment('startTime', t('form.start'), t('form.startTime'), false)}
      {moment('endTime', t('form.end'), t('form.endTime'), Boolean(error))}
      {error ? (
        <p className={styles.error} role="alert">
          {error}
        </p>
      ) : null}
    </>
  );
}
