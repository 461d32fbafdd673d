import { useId, type ReactNode } from 'react';
import styles from './Field.module.css';

/** What the control inside a field spreads on itself, so the label and the error text point at it. */
export interface FieldControl {
  id: string;
  'aria-invalid': true | undefined;
  'aria-describedby': string | undefined;
}

export interface FieldProps {
  label?: string;
  /** Shown under the control and announced with it; the control is marked invalid meanwhile. */
  error?: string | null;
  /** The control's id when the caller needs to know it; one is made up otherwise. */
  id?: string;
  className?: string;
  children: (control: FieldControl) => ReactNode;
}

/** The frame every form field shares: label above, control, error text below. */
export function Field({ label, error, id, className, children }: FieldProps) {
  const madeUpId = useId();
  const errorId = useId();
  const controlId = id ?? madeUpId;
  return (
    <div className={`${styles.field} ${className ?? ''}`}>
      {label ? (
        <label className={styles.label} htmlFor={controlId}>
          {label}
        </label>
      ) : null}
      {children({
        id: controlId,
        'aria-invalid': error ? true : undefined,
        'aria-describedby': error ? errorId : undefined,
      })}
      {error ? (
        <p id={errorId} className={styles.error}>
          {error}
        </p>
      ) : null}
    </div>
  );
}
