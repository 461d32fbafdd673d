import type { InputHTMLAttributes, ReactNode } from 'react';
import { Field } from './Field';
import styles from './TextField.module.css';

export interface TextFieldProps extends Omit<InputHTMLAttributes<HTMLInputElement>, 'id' | 'className' | 'children'> {
  label?: string;
  error?: string | null;
  id?: string;
  /** Drawn inside the box on the right, e.g. the show-password button. */
  trailing?: ReactNode;
}

/** A labelled one-line text field; every other input prop goes to the input as it is. */
export function TextField({ label, error, id, trailing, ...input }: TextFieldProps) {
  return (
    <Field label={label} error={error} id={id}>
      {(control) => (
        <div className={styles.box}>
          <input className={`${styles.input} ${trailing ? styles.withTrailing : ''}`} {...input} {...control} />
          {trailing ? <div className={styles.trailing}>{trailing}</div> : null}
        </div>
      )}
    </Field>
  );
}
