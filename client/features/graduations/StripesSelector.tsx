import styles from './StripesSelector.module.css';

export interface StripesSelectorProps {
  value: number;
  onChange: (stripes: number) => void;
  max?: number;
  disabled?: boolean;
  /** Names the group for assistive technology. */
  label?: string;
}

function lightHaptic(): void {
  if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') navigator.vibrate(10);
}

/** One pill per stripe count, 0 to max. */
export function StripesSelector({ value, onChange, max = 4, disabled = false, label }: StripesSelectorProps) {
  return (
    <div className={`${styles.row} ${disabled ? styles.disabled : ''}`} role="radiogroup" aria-label={label} aria-disabled={disabled || undefined}>
      {Array.from({ length: max + 1 }, (_, stripes) => (
        <button
          key={stripes}
          type="button"
          role="radio"
          aria-checked={stripes === value}
          className={`${styles.pill} ${stripes === value ? styles.selected : ''}`}
          disabled={disabled}
          onClick={() => {
            lightHaptic();
            onChange(stripes);
          }}
        >
          {stripes}
        </button>
      ))}
    </div>
  );
}
