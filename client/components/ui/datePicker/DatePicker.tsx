import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { calendarOutline, chevronDown, timeOutline } from 'ionicons/icons';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import {
  formatDateFieldValue,
  fromNativeInputValue,
  initialPickerDate,
  toNativeInputValue,
  type DatePickerMode,
} from '@/utils/datePicker';
import { Icon } from '../Icon';
import { PickerDialog } from './PickerDialog';
import { Field } from '../Field';
import field from '../PickerField.module.css';
import styles from './DatePicker.module.css';

export interface DatePickerProps {
  label?: string;
  /** ISO text, or empty for no date. */
  value?: string | null;
  onChange: (iso: string) => void;
  placeholder?: string;
  error?: string;
  disabled?: boolean;
  mode?: DatePickerMode;
  defaultDate?: Date;
}

export function DatePicker({ label, value, onChange, placeholder, error, disabled = false, mode = 'date', defaultDate }: DatePickerProps) {
  const { t } = useTranslation();
  const { isMobile } = useResponsiveLayout();
  const [dialogDate, setDialogDate] = useState<Date | null>(null);
  const nativeInput = useRef<HTMLInputElement>(null);

  const text = formatDateFieldValue(value, mode);
  const dialogTitle = mode === 'datetime' ? t('common:dateTime.selectDateTime') : t('common:dateTime.selectDate');

  const open = () => {
    if (disabled) return;
    const start = initialPickerDate(value, defaultDate, new Date());
    if (!isMobile) {
      setDialogDate(start);
      return;
    }
    // Narrow windows use the platform's own picker, opened on the same starting date.
    const input = nativeInput.current;
    if (!input) return;
    input.value = toNativeInputValue(start, mode);
    try {
      input.showPicker();
    } catch {
      input.focus();
    }
  };

  return (
    <Field label={label} error={error}>
      {(control) => (
        <>
          <button
            {...control}
            type="button"
            className={`${field.field} ${error ? field.invalid : ''}`}
            disabled={disabled}
            onClick={open}
          >
            <Icon icon={mode === 'datetime' ? timeOutline : calendarOutline} size={20} />
            <span className={`${field.text} ${text ? '' : field.placeholder}`}>
              {text ?? placeholder ?? t('common:dateTime.selectDate')}
            </span>
            <Icon icon={chevronDown} size={16} />
          </button>
          {isMobile ? (
            <input
              ref={nativeInput}
              className={styles.nativeInput}
              type={mode === 'datetime' ? 'datetime-local' : 'date'}
              tabIndex={-1}
              aria-hidden
              onChange={(event) => {
                const date = fromNativeInputValue(event.target.value, mode);
                if (date) onChange(date.toISOString());
              }}
            />
          ) : null}
          {dialogDate ? (
            <PickerDialog
              title={dialogTitle}
              mode={mode}
              initialDate={dialogDate}
              onCancel={() => setDialogDate(null)}
              onConfirm={(date) => {
                setDialogDate(null);
                onChange(date.toISOString());
              }}
            />
          ) : null}
        </>
      )}
    </Field>
  );
}
