import { useTranslation } from 'react-i18next';
import { alertCircle } from 'ionicons/icons';
import { Icon } from './Icon';
import { P3 } from './Text';
import styles from './FormError.module.css';

export function FormError({ message }: { message?: string | null }) {
  const { t } = useTranslation();
  if (!message) return null;
  return (
    <div className={styles.banner} role="alert" aria-label={t('common:accessibility.errorAnnouncement', { message })}>
      <Icon icon={alertCircle} size={20} />
      <P3 className={styles.message} color="error">
        {message}
      </P3>
    </div>
  );
}
