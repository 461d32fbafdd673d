import { alertCircle } from 'ionicons/icons';
import { Icon } from './Icon';
import { P3 } from './Text';
import styles from './FormError.module.css';

export function FormError({ message }: { message?: string | null }) {
  if (!message) return null;
  // The French prefix is the product's fixed announcement for screen readers.
  return (
    <div className={styles.banner} role="alert" aria-label={`Erreur: ${message}`}>
      <Icon icon={alertCircle} size={20} />
      <P3 className={styles.message} color="error">
        {message}
      </P3>
    </div>
  );
}
