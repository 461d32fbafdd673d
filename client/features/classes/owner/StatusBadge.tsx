import { useTranslation } from 'react-i18next';
import { statusOf } from '../schedule';
import type { ClassRecord } from '../types';
import styles from './OwnerClasses.module.css';

export function StatusBadge({ item }: { item: Pick<ClassRecord, 'status'> }) {
  const { t } = useTranslation('classes');
  const status = statusOf(item);
  return <span className={`${styles.badge} ${styles[`badge_${status}`] ?? ''}`}>{t(`ownerClasses.status.${status}`)}</span>;
}
