import { useTranslation } from 'react-i18next';
import { Link, useLocation } from 'react-router';
import { chevronBack, chevronForward, searchOutline } from 'ionicons/icons';
import { useCommandPalette, usesCommandKey } from '@/features/palette/CommandPaletteContext';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { useBadgeCounts } from './BadgeCounts';
import { NavIcon } from './NavIcon';
import { AcademySwitcherEntry } from './AcademySwitcherEntry';
import { useNavigationRoles } from './seams';
import { collapsesOnPress, isSideItemActive, sideNavigationItems, type SideNavigationItem } from './sideNavigation';
import { formatBadgeCount } from './tabs';
import styles from './SideNavigation.module.css';

interface SideNavigationProps {
  isCollapsed: boolean;
  width: number;
  showCollapseButton: boolean;
  onToggle: () => void;
}

/** The side navigation of wide windows: academy, tabs, management, administration, profile. */
export function SideNavigation({ isCollapsed, width, showCollapseButton, onToggle }: SideNavigationProps) {
  const { t } = useTranslation('navigation');
  const { pathname } = useLocation();
  const { width: windowWidth } = useResponsiveLayout();
  const roles = useNavigationRoles();
  const palette = useCommandPalette();
  const { main, bottom } = sideNavigationItems(roles);

  const renderItem = (item: SideNavigationItem) => (
    <SideItem
      key={item.tab.name}
      item={item}
      isActive={isSideItemActive(item, pathname)}
      isCollapsed={isCollapsed}
      onPress={() => {
        if (collapsesOnPress(item, windowWidth, isCollapsed)) onToggle();
      }}
    />
  );

  return (
    <nav
      className={styles.sidebar}
      style={{ width }}
      data-collapsed={isCollapsed}
      aria-label={t('sidebar.label')}
      data-testid="side-navigation"
    >
      <div className={styles.top}>
        <AcademySwitcherEntry compact={isCollapsed} />
        <button
          type="button"
          className={styles.item}
          onClick={palette.open}
          aria-label={t('sidebar.search')}
          title={isCollapsed ? t('sidebar.search') : undefined}
          data-testid="palette-button"
        >
          <span className={styles.iconWrap}>
            <NavIcon icon={searchOutline} size={22} />
          </span>
          {!isCollapsed && (
            <>
              <span className={styles.label}>{t('sidebar.search')}</span>
              <kbd className={styles.shortcut}>{t(usesCommandKey() ? 'sidebar.searchShortcutMac' : 'sidebar.searchShortcut')}</kbd>
            </>
          )}
        </button>
      </div>
      <div className={styles.items}>{main.map(renderItem)}</div>
      <div className={styles.bottom}>
        {bottom.map(renderItem)}
        {showCollapseButton && (
          <button
            type="button"
            className={`${styles.item} ${styles.collapseButton}`}
            onClick={onToggle}
            aria-label={t(isCollapsed ? 'sidebar.expand' : 'sidebar.collapse')}
            data-testid="sidebar-collapse-button"
          >
            <span className={styles.iconWrap}>
              <NavIcon icon={isCollapsed ? chevronForward : chevronBack} size={20} />
            </span>
            {!isCollapsed && <span className={styles.label}>{t('sidebar.collapseButton')}</span>}
          </button>
        )}
      </div>
    </nav>
  );
}

interface SideItemProps {
  item: SideNavigationItem;
  isActive: boolean;
  isCollapsed: boolean;
  onPress: () => void;
}

function SideItem({ item, isActive, isCollapsed, onPress }: SideItemProps) {
  const { t } = useTranslation('navigation');
  const counts = useBadgeCounts();
  const { tab } = item;
  const badgeText = tab.badge ? formatBadgeCount(counts[tab.badge.count]) : null;
  const title = t(tab.titleKey);
  return (
    <Link
      to={item.target}
      className={isActive ? `${styles.item} ${styles.active}` : styles.item}
      aria-current={isActive ? 'page' : undefined}
      aria-label={isCollapsed ? title : undefined}
      title={isCollapsed ? t(tab.accessibilityKey) : undefined}
      onClick={onPress}
      data-nav-item={tab.name}
    >
      <span className={styles.iconWrap}>
        <NavIcon icon={isActive ? tab.focusedIcon : tab.icon} size={22} />
        {badgeText && (
          <span
            className={tab.badge?.tone === 'error' ? `${styles.badge} ${styles.badgeError}` : styles.badge}
            data-testid={`nav-badge-${tab.name}`}
          >
            {badgeText}
          </span>
        )}
      </span>
      {!isCollapsed && <span className={styles.label}>{title}</span>}
    </Link>
  );
}
