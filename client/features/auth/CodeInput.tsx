import { useEffect, useRef, type ChangeEvent } from 'react';
import styles from './CodeInput.module.css';

export const AUTO_SUBMIT_DELAY_MS = 100;

export interface CodeInputProps {
  /** Number of boxes: 6 for an authenticator code, 8 for a backup code. */
  length: number;
  value: string;
  onChange: (value: string) => void;
  /** Called shortly after the last box is filled, so the last digit is seen before the form moves on. */
  onComplete?: (code: string) => void;
  label: string;
  autoFocus?: boolean;
  disabled?: boolean;
}

/**
 * One box per digit. A single real field sits over the boxes, so typing,
 * deleting, pasting and the one-time-code autofill all behave as in any field.
 */
export function CodeInput({ length, value, onChange, onComplete, label, autoFocus, disabled }: CodeInputProps) {
  const input = useRef<HTMLInputElement>(null);
  const completeRef = useRef(onComplete);
  useEffect(() => {
    completeRef.current = onComplete;
  });

  useEffect(() => {
    // Again after a failed check re-enables the field, so the next code can be typed at once.
    if (autoFocus && !disabled) input.current?.focus();
  }, [autoFocus, length, disabled]);

  useEffect(() => {
    if (value.length !== length) return;
    const timer = setTimeout(() => completeRef.current?.(value), AUTO_SUBMIT_DELAY_MS);
    return () => clearTimeout(timer);
  }, [value, length]);

  const handleChange = (event: ChangeEvent<HTMLInputElement>) => {
    onChange(event.target.value.replace(/\D/g, '').slice(0, length));
  };

  const active = Math.min(value.length, length - 1);
  return (
    <div className={styles.field} onClick={() => input.current?.focus()}>
      <input
        ref={input}
        className={styles.input}
        value={value}
        onChange={handleChange}
        aria-label={label}
        inputMode="numeric"
        autoComplete="one-time-code"
        maxLength={length}
        disabled={disabled}
        spellCheck={false}
      />
      <div className={styles.boxes} aria-hidden data-testid="code-boxes">
        {Array.from({ length }, (_, index) => (
          <span
            key={index}
            className={[styles.box, value[index] ? styles.filled : '', index === active ? styles.active : ''].join(' ')}
          >
            {value[index] ?? ''}
          </span>
        ))}
      </div>
    </div>
  );
}
