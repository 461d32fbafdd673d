import { useTranslation } from 'react-i18next';
import { checkmarkOutline, closeOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { brokenPasswordRules, CHECKLIST } from './passwordRules';
import styles from './Members.module.css';

/** What the password still lacks, live under the field. */
export function PasswordChecklist({ password }: { password: string }) {
  const { t } = useTranslation('auth');
  const broken = brokenPasswordRules(password);
  return (
    <ul className={styles.checklist}>
      {CHECKLIST.map((rule) => {
        const met = !broken.includes(rule);
        return (
          <li key={rule} className={met ? styles.met : styles.unmet}>
            <Icon icon={met ? checkmarkOutline : closeOutline} size={14} />
            {t(`transferManagedAccount.requirements.${rule}`)}
          </li>
        );
      })}
    </ul>
  );
}
