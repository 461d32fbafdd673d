import type { CSSProperties } from 'react';
import { Icon } from './Icon';
import styles from './IconButton.module.css';

export interface IconButtonProps {
  icon: string;
  label: string;
  hint?: string;
  onPress: () => void;
  size?: number;
  color?: string;
  style?: CSSProperties;
  className?: string;
}

export function IconButton({ icon, label, hint, onPress, size = 24, color, style, className }: IconButtonProps) {
  return (
    <button
      type="button"
      className={`${styles.iconButton} ${className ?? ''}`}
      aria-label={label}
      aria-description={hint}
      onClick={onPress}
      style={{ color, ...style }}
    >
      <Icon icon={icon} size={size} />
    </button>
  );
}
