import { useEffect, useState } from 'react';
import { TextField } from '@/components/ui/TextField';
import { integerOf } from './ruleFormRules';
import styles from './RuleForm.module.css';

interface NumberFieldProps {
  id: string;
  label: string;
  value: number | null;
  /** What an emptied field becomes when left: a default, or null for none. */
  emptyValue: number | null;
  onChange: (value: number | null) => void;
  error?: string | null;
  placeholder?: string;
  hint?: string;
}

const textOf = (value: number | null) => (value === null ? '' : String(value));

/**
 * A whole-number field that lets the user type anything: a text that reads as
 * a whole number is taken at once, and leaving the field settles the rest.
 */
export function NumberField({ id, label, value, emptyValue, onChange, error, placeholder, hint }: NumberFieldProps) {
  const [text, setText] = useState(() => textOf(value));

  // A value set from elsewhere (a reset, a remount) shows in the field.
  useEffect(() => {
    setText((current) => (integerOf(current) === value ? current : textOf(value)));
  }, [value]);

  return (
    <div>
      <TextField
        id={id}
        label={label}
        inputMode="numeric"
        value={text}
        placeholder={placeholder}
        error={error}
        onChange={(event) => {
          const next = event.target.value;
          setText(next);
          const parsed = integerOf(next);
          if (parsed !== null) onChange(parsed);
        }}
        onBlur={() => {
          if (text.trim() === '') {
            onChange(emptyValue);
            setText(textOf(emptyValue));
          } else if (integerOf(text) === null) {
            setText(textOf(value));
          }
        }}
      />
      {hint ? <p className={styles.hint}>{hint}</p> : null}
    </div>
  );
}
