import { useState, type ReactNode } from 'react';
import { checkmark, chevronDown } from 'ionicons/icons';
import { Field } from './Field';
import { Icon } from './Icon';
import { ModalHeader } from './ModalHeader';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import styles from './OptionPicker.module.css';
import field from './PickerField.module.css';
import sheet from './PickerSheet.module.css';

export interface PickerOption<V> {
  value: V;
  label: string;
  /** Drawn before the label (a belt swatch). */
  leading?: ReactNode;
}

export interface OptionPickerProps<V> {
  label: string;
  placeholder: string;
  options: PickerOption<V>[];
  value: V | null;
  onChange: (value: V) => void;
  error?: string | null;
  disabled?: boolean;
  /** Above the list, inside the dialog (the belt category tabs). */
  header?: ReactNode;
  /** Shown in the dialog when there is nothing to choose. */
  emptyText?: string;
}

/** A field that opens a list to choose one value from. */
export function OptionPicker<V extends string | number>({
  label,
  placeholder,
  options,
  value,
  onChange,
  error,
  disabled = false,
  header,
  emptyText,
}: OptionPickerProps<V>) {
  const [open, setOpen] = useState(false);
  const chosen = options.find((option) => option.value === value);
  return (
    <Field label={label} error={error}>
      {(control) => (
        <>
          <button
            {...control}
            type="button"
            className={`${field.field} ${error ? field.invalid : ''}`}
            disabled={disabled}
            aria-haspopup="dialog"
            onClick={() => setOpen(true)}
          >
            {chosen?.leading}
            <span className={`${field.text} ${chosen ? '' : field.placeholder}`}>{chosen?.label ?? placeholder}</span>
            <Icon icon={chevronDown} size={16} />
          </button>
          {open ? (
            <OptionDialog
              title={label}
              options={options}
              value={value}
              header={header}
              emptyText={emptyText}
              onClose={() => setOpen(false)}
              onChoose={(next) => {
                setOpen(false);
                onChange(next);
              }}
            />
          ) : null}
        </>
      )}
    </Field>
  );
}

interface OptionDialogProps<V> {
  title: string;
  options: PickerOption<V>[];
  value: V | null;
  header?: ReactNode;
  emptyText?: string;
  onClose: () => void;
  onChoose: (value: V) => void;
}

function OptionDialog<V extends string | number>({ title, options, value, header, emptyText, onClose, onChoose }: OptionDialogProps<V>) {
  useEscapeKey(onClose);
  return (
    <div className={sheet.overlay} onClick={onClose}>
      <div className={styles.dialog} role="dialog" aria-modal="true" aria-label={title} onClick={(event) => event.stopPropagation()}>
        <ModalHeader title={title} onClose={onClose} />
        {header}
        <div className={styles.list} role="listbox" aria-label={title}>
          {options.length === 0 && emptyText ? <p className={styles.empty}>{emptyText}</p> : null}
          {options.map((option) => (
            <button
              key={option.value}
              type="button"
              role="option"
              aria-selected={option.value === value}
              className={`${styles.option} ${option.value === value ? styles.current : ''}`}
              onClick={() => onChoose(option.value)}
            >
              {option.leading}
              <span className={styles.optionLabel}>{option.label}</span>
              {option.value === value ? <Icon icon={checkmark} size={18} color="var(--color-primary)" /> : null}
            </button>
          ))}
        </div>
      </div>
    </div>
  );
}
