import { useTranslation } from 'react-i18next';
import { appsOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { OwnerSideMenu } from './OwnerSideMenu';
import styles from './OwnerIndexScreen.module.css';

/** The owner area's own screen: the menu itself on narrow windows, a prompt beside it on wide ones. */
export function OwnerIndexScreen() {
  const { t } = useTranslation('owner');
  const { isMobile } = useResponsiveLayout();
  if (isMobile) return <OwnerSideMenu fullWidth />;
  return (
    <div className={styles.prompt} data-testid="owner-index-prompt">
      <Icon icon={appsOutline} size={64} className={styles.icon} />
      <h1 className={styles.title}>{t('index.title')}</h1>
      <p className={styles.description}>{t('index.description')}</p>
    </div>
  );
}
