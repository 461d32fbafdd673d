import { useId } from 'react';
import styles from './RuleForm.module.css';

interface ChoiceRowProps<V extends string> {
  label: string;
  options: readonly { value: V; label: string }[];
  value: V;
  onChange: (value: V) => void;
}

/** One choice among a few, all in view: the frequency, the way a rule ends. */
export function ChoiceRow<V extends string>({ label, options, value, onChange }: ChoiceRowProps<V>) {
  const labelId = useId();
  return (
    <div>
      <p id={labelId} className={styles.label}>
        {label}
      </p>
      <div className={styles.segmented} role="radiogroup" aria-labelledby={labelId}>
        {options.map((option) => (
          <button
            key={option.value}
            type="button"
            role="radio"
            aria-checked={option.value === value}
            className={styles.segment}
            onClick={() => onChange(option.value)}
          >
            {option.label}
          </button>
        ))}
      </div>
    </div>
  );
}
