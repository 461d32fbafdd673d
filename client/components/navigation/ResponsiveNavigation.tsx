import { useCallback, useMemo, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { chevronBack, chevronForward } from 'ionicons/icons';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { NavIcon } from './NavIcon';
import { ResponsiveNavigationContext, type ResponsiveNavigationValue } from './ResponsiveNavigationContext';
import { readStoredCollapsed, sidebarState, writeStoredCollapsed } from './sidebarState';
import styles from './ResponsiveNavigation.module.css';

const noop = () => {};

/**
 * The frame around the signed-in stack: side navigation and content on wide
 * windows, the content alone on narrow ones (the tab set draws its own bar).
 */
export function ResponsiveNavigation({ children }: { children: ReactNode }) {
  const { t } = useTranslation('navigation');
  const { layoutMode } = useResponsiveLayout();
  const [storedCollapsed, setStoredCollapsed] = useState(readStoredCollapsed);
  const state = sidebarState(layoutMode, storedCollapsed);

  const toggleSidebar = useCallback(() => {
    setStoredCollapsed((previous) => {
      writeStoredCollapsed(!previous);
      return !previous;
    });
  }, []);

  const value = useMemo<ResponsiveNavigationValue>(
    () => ({
      isSidebarCollapsed: state.isSidebarCollapsed,
      effectiveSidebarWidth: state.effectiveSidebarWidth,
      toggleSidebar,
      setFullWidth: noop,
    }),
    [state.isSidebarCollapsed, state.effectiveSidebarWidth, toggleSidebar],
  );

  if (layoutMode === 'mobile') {
    return (
      <ResponsiveNavigationContext.Provider value={value}>
        <div className={styles.content} data-layout-mode={layoutMode} data-testid="app-frame">
          {children}
        </div>
      </ResponsiveNavigationContext.Provider>
    );
  }

  const width = state.effectiveSidebarWidth;
  return (
    <ResponsiveNavigationContext.Provider value={value}>
      <div className={styles.frame} data-layout-mode={layoutMode} data-testid="app-frame">
        <nav
          className={styles.sidebar}
          style={{ width }}
          data-collapsed={state.isSidebarCollapsed}
          data-testid="side-navigation"
        >
          {/* Academy switcher, main items and bottom items come with the side navigation's content. */}
          <div className={styles.top} />
          <div className={styles.items} />
          <div className={styles.bottom}>
            {state.showCollapseButton && (
              <button
                type="button"
                className={styles.collapseButton}
                onClick={toggleSidebar}
                aria-label={t(state.isSidebarCollapsed ? 'sidebar.expand' : 'sidebar.collapse')}
                data-testid="sidebar-collapse-button"
              >
                <NavIcon icon={state.isSidebarCollapsed ? chevronForward : chevronBack} size={20} />
                {!state.isSidebarCollapsed && <span className={styles.collapseLabel}>{t('sidebar.collapseButton')}</span>}
              </button>
            )}
          </div>
        </nav>
        <div className={styles.content} style={{ paddingLeft: width }}>
          {children}
        </div>
      </div>
    </ResponsiveNavigationContext.Provider>
  );
}
