import { useTranslation } from 'react-i18next';
import { checkmarkCircle, closeCircle } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { passwordChecklist } from './passwordRules';
import styles from './PasswordChecklist.module.css';

/** The live list of password rules under a new-password field. */
export function PasswordChecklist({ password }: { password: string }) {
  const { t } = useTranslation('validation');
  return (
    <ul className={styles.list} aria-live="polite">
      {passwordChecklist(password).map(({ line, met }) => (
        <li key={line} className={met ? styles.met : styles.unmet} data-met={met}>
          <Icon icon={met ? checkmarkCircle : closeCircle} size={16} />
          <span>{t(`password.requirements.${line}`)}</span>
        </li>
      ))}
    </ul>
  );
}
