import type { ButtonHTMLAttributes, ReactNode } from 'react';
import { Icon } from './Icon';
import styles from './Button.module.css';

export type ButtonVariant = 'primary' | 'secondary' | 'success' | 'error' | 'warning' | 'destructive' | 'outline-destructive';
export type ButtonSize = 'small' | 'medium' | 'large';

export interface ButtonProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, 'title'> {
  title?: string;
  children?: ReactNode;
  variant?: ButtonVariant;
  size?: ButtonSize;
  loading?: boolean;
  /** Icons from `ionicons/icons`, drawn in the label colour. */
  leftIcon?: string;
  rightIcon?: string;
  fullWidth?: boolean;
}

export function Button({
  title,
  children,
  variant = 'primary',
  size = 'medium',
  disabled = false,
  loading = false,
  leftIcon,
  rightIcon,
  fullWidth = false,
  className,
  type = 'button',
  ...rest
}: ButtonProps) {
  const classes = [
    styles.button,
    styles[size],
    styles[variant],
    fullWidth ? styles.fullWidth : size !== 'small' ? styles.capped : '',
    disabled ? styles.disabled : '',
    className ?? '',
  ].join(' ');
  return (
    <button type={type} className={classes} disabled={disabled || loading} aria-busy={loading || undefined} {...rest}>
      {loading ? <span className={styles.spinner} aria-hidden /> : null}
      {leftIcon && !loading ? <Icon icon={leftIcon} size={18} /> : null}
      {children ?? title}
      {rightIcon ? <Icon icon={rightIcon} size={18} /> : null}
    </button>
  );
}
