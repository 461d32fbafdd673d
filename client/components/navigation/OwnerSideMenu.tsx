import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { Icon } from '@/components/ui/Icon';
import { useToast } from '@/hooks/useToast';
import { Config } from '@/constants/Config';
import { useBadgeCounts } from './BadgeCounts';
import { isOwnerEntrySelected, ownerMenuSections, type OwnerMenuEntry } from './ownerMenu';
import { useActiveAcademyJoinCode, useNavigationRoles } from './seams';
import { formatBadgeCount } from './tabs';
import styles from './OwnerSideMenu.module.css';

export function invitationLink(joinCode: string): string {
  return `${Config.webAppUrl}/join-academy?code=${encodeURIComponent(joinCode)}`;
}

/** The management entries of the owner area, grouped in sections. */
export function OwnerSideMenu({ fullWidth = false }: { fullWidth?: boolean }) {
  const { t } = useTranslation(['owner', 'merchandising', 'common']);
  const location = useLocation();
  const navigate = useNavigate();
  const toast = useToast();
  const roles = useNavigationRoles();
  const counts = useBadgeCounts();
  const joinCode = useActiveAcademyJoinCode();
  const sections = ownerMenuSections(roles, counts);
  const allEntries = sections.flatMap((section) => section.entries);

  const press = (entry: OwnerMenuEntry) => {
    if (entry.shares === 'invitation') {
      if (!joinCode) return;
      void navigator.clipboard
        ?.writeText(invitationLink(joinCode))
        .then(() => toast.success(t('owner:menu.invite.linkCopied')))
        .catch(() => toast.error(t('common:errors.navigation')));
      return;
    }
    const failed = () => Alert.alert(t('common:errors.title'), t('common:errors.navigation'));
    try {
      // The router may refuse at once or once the screen's chunk fails to load.
      Promise.resolve(navigate(entry.target)).catch(failed);
    } catch {
      failed();
    }
  };

  return (
    <div className={fullWidth ? `${styles.menu} ${styles.fullWidth}` : styles.menu} data-testid="owner-menu">
      <header className={styles.header}>
        <h2 className={styles.title}>{t('owner:header.title')}</h2>
        {roles.isAcademyManager && (
          <span className={roles.isAcademyOwner ? `${styles.role} ${styles.owner}` : `${styles.role} ${styles.professor}`}>
            {t(roles.isAcademyOwner ? 'owner:header.owner' : 'owner:header.professor')}
          </span>
        )}
      </header>
      {sections.map((section) => (
        <section key={section.id} className={styles.section} aria-labelledby={`owner-menu-${section.id}`}>
          <h3 id={`owner-menu-${section.id}`} className={styles.sectionTitle}>
            {t(section.titleKey)}
          </h3>
          <ul className={styles.entries}>
            {section.entries.map((entry) => {
              const selected = isOwnerEntrySelected(entry, location, allEntries);
              const badge = entry.count ? formatBadgeCount(counts[entry.count]) : null;
              const disabled = entry.shares === 'invitation' && !joinCode;
              return (
                <li key={entry.id}>
                  <button
                    type="button"
                    className={selected ? `${styles.entry} ${styles.selected}` : styles.entry}
                    aria-current={selected ? 'page' : undefined}
                    disabled={disabled}
                    onClick={() => press(entry)}
                    data-owner-entry={`${section.id}.${entry.id}`}
                  >
                    <Icon icon={entry.icon} size={20} />
                    <span className={styles.entryTitle}>{t(entry.titleKey)}</span>
                    {badge && <span className={styles.badge}>{badge}</span>}
                  </button>
                </li>
              );
            })}
          </ul>
        </section>
      ))}
    </div>
  );
}
