import { useTranslation } from 'react-i18next';
import { chevronExpandOutline, businessOutline } from 'ionicons/icons';
import { initialsOf } from '@/features/academies/switcherRules';
import { useActiveAcademy } from '@/features/profile/useRoles';
import { NavIcon } from './NavIcon';
import { useOpenAcademySwitcher } from './seams';
import styles from './SideNavigation.module.css';

/** The active academy at the top of the side navigation; pressing it opens the switcher. */
export function AcademySwitcherEntry({ compact }: { compact: boolean }) {
  const { t } = useTranslation(['navigation', 'academy']);
  const academy = useActiveAcademy();
  const open = useOpenAcademySwitcher();
  const name = academy?.name || t('academy:switcher.choose');
  const initials = academy?.name ? initialsOf(academy.name) : '';
  return (
    <button
      type="button"
      className={`${styles.item} ${styles.academy}`}
      onClick={open}
      aria-label={t('navigation:sidebar.switchAcademy', { name })}
      title={compact ? name : undefined}
      data-testid="sidebar-academy-switcher"
    >
      <span className={styles.academyMark} aria-hidden="true">
        {initials || <NavIcon icon={businessOutline} size={18} />}
      </span>
      {!compact && (
        <>
          <span className={styles.label}>{name}</span>
          <NavIcon icon={chevronExpandOutline} size={16} />
        </>
      )}
    </button>
  );
}
