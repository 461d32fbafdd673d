import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { Config } from '@/constants/Config';
import styles from './ProfileTab.module.css';

export function ProfileFooter() {
  const { t } = useTranslation(['profile', 'common']);
  return (
    <footer className={styles.footer}>
      <div className={styles.footerLinks}>
        <Link className={styles.footerLink} to="/terms-of-service">
          {t('tab.footer.terms')}
        </Link>
        <span aria-hidden>·</span>
        <Link className={styles.footerLink} to="/privacy-policy">
          {t('tab.footer.privacy')}
        </Link>
      </div>
      <span>{t('common:app.version', { version: Config.version })}</span>
    </footer>
  );
}
