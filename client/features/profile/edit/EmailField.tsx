import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { pencil } from 'ionicons/icons';
import { IconButton } from '@/components/ui/IconButton';
import type { User } from '@/features/users/types';
import { EmailChangeModal } from './EmailChangeModal';
import styles from './EmailChange.module.css';

/** The address, whether it is verified, and the way to change it. */
export function EmailField({ user }: { user: User }) {
  const { t } = useTranslation('profile');
  const [changing, setChanging] = useState(false);
  const verified = user.status === 'verified';
  return (
    <div className={styles.field}>
      <span className={styles.fieldLabel}>{t('emailChange.label')}</span>
      <div className={styles.fieldRow}>
        <span className={styles.fieldAddress} title={user.email}>
          {user.email}
        </span>
        <span className={`${styles.badge} ${verified ? styles.verified : styles.unverified}`}>
          {verified ? t('emailChange.verified') : t('emailChange.notVerified')}
        </span>
        <IconButton icon={pencil} size={18} label={t('emailChange.title')} onPress={() => setChanging(true)} color="var(--color-primary)" />
      </div>
      {changing ? <EmailChangeModal userId={user.id} currentEmail={user.email} onClose={() => setChanging(false)} /> : null}
    </div>
  );
}
