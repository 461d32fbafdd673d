import { Button, type ButtonVariant } from './Button';
import styles from './StickyButton.module.css';

export interface StickyButtonProps {
  title: string;
  onPress: () => void;
  disabled?: boolean;
  loading?: boolean;
  variant?: ButtonVariant;
}

export function StickyButton({ title, onPress, disabled, loading, variant = 'primary' }: StickyButtonProps) {
  return (
    <div className={styles.bar}>
      <Button title={title} onClick={onPress} disabled={disabled} loading={loading} variant={variant} fullWidth />
    </div>
  );
}
