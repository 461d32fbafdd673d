import { useEffect, useRef, useState, type CSSProperties } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation, useNavigate } from 'react-router';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { NavIcon } from './NavIcon';
import { useBadgeCounts } from './BadgeCounts';
import { useOpenAcademySwitcher } from './seams';
import { TAB_INDICATOR_SPRING } from './spring';
import {
  focusedTabName,
  formatBadgeCount,
  tabHref,
  tabLabelFontSize,
  tabPressAction,
  type TabDefinition,
} from './tabs';
import styles from './BottomTabBar.module.css';

interface BottomTabBarProps {
  tabs: readonly TabDefinition[];
}

export function BottomTabBar({ tabs }: BottomTabBarProps) {
  const { t } = useTranslation('navigation');
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const { layoutMode } = useResponsiveLayout();
  const badges = useBadgeCounts();
  const openAcademySwitcher = useOpenAcademySwitcher();
  const lastAgendaPressAt = useRef<number | null>(null);

  const focused = focusedTabName(pathname, tabs);
  const focusedIndex = tabs.findIndex((tab) => tab.name === focused);

  // The indicator jumps to its first place and only slides afterwards.
  const [settled, setSettled] = useState(false);
  useEffect(() => {
    const frame = requestAnimationFrame(() => setSettled(true));
    return () => cancelAnimationFrame(frame);
  }, []);

  const onPress = (tab: TabDefinition) => {
    const now = performance.now();
    const action = tabPressAction({ pressed: tab.name, focused, now, lastAgendaPressAt: lastAgendaPressAt.current });
    lastAgendaPressAt.current = tab.name === 'index' && action !== 'openAcademySwitcher' ? now : null;
    if (action === 'openAcademySwitcher') openAcademySwitcher();
    else if (action === 'navigate') navigate(tabHref(tab, layoutMode));
  };

  const indicatorStyle: CSSProperties = {
    width: `${100 / Math.max(tabs.length, 1)}%`,
    transform: `translateX(${Math.max(focusedIndex, 0) * 100}%)`,
    opacity: focusedIndex < 0 ? 0 : 1,
    transition: settled
      ? `transform ${TAB_INDICATOR_SPRING.durationMs}ms ${TAB_INDICATOR_SPRING.easing}`
      : 'none',
  };
  const labelSize = tabLabelFontSize(tabs.length);

  return (
    <nav className={styles.bar} role="tablist" data-testid="bottom-tab-bar">
      <span className={styles.indicator} style={indicatorStyle} data-testid="tab-indicator" aria-hidden="true" />
      {tabs.map((tab) => {
        const isFocused = tab.name === focused;
        const badge = tab.badge;
        const badgeText = badge ? formatBadgeCount(badges[badge.count]) : null;
        return (
          <button
            key={tab.name}
            type="button"
            role="tab"
            aria-selected={isFocused}
            aria-label={t(tab.accessibilityKey)}
            data-tab={tab.name}
            className={isFocused ? `${styles.tab} ${styles.focused}` : styles.tab}
            onClick={() => onPress(tab)}
          >
            <span className={styles.iconWrap}>
              <NavIcon icon={isFocused ? tab.focusedIcon : tab.icon} size={24} />
              {badgeText && (
                <span className={badge?.tone === 'warning' ? `${styles.badge} ${styles.warning}` : styles.badge}>
                  {badgeText}
                </span>
              )}
            </span>
            <span className={styles.label} style={{ fontSize: labelSize }}>
              {t(tab.titleKey)}
            </span>
          </button>
        );
      })}
    </nav>
  );
}
