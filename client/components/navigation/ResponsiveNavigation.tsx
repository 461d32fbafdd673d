import { lazy, Suspense, useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { CommandPaletteProvider, useCommandPalette } from '@/features/palette/CommandPaletteContext';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { useProfileStore } from '@/stores/profileStore';
import { BadgeCountsProvider } from './BadgeCounts';
import { ResponsiveNavigationContext, type ResponsiveNavigationValue } from './ResponsiveNavigationContext';
import { SideNavigation } from './SideNavigation';
import { readStoredCollapsed, sidebarState, writeStoredCollapsed } from './sidebarState';
import { passWheelOn } from './wheelPassThrough';
import styles from './ResponsiveNavigation.module.css';

const noop = () => {};

// The palette's table and dialog load the first time it opens, not with the first screen.
const CommandPalette = lazy(() => import('@/features/palette/CommandPalette').then((module) => ({ default: module.CommandPalette })));

const AcademySwitcherSheet = lazy(() =>
  import('@/features/academies/AcademySwitcher').then((module) => ({ default: module.AcademySwitcherSheet })),
);

function AcademySwitcherWhenOpen() {
  const isOpen = useProfileStore((state) => state.isAcademySwitcherOpen);
  if (!isOpen) return null;
  return (
    <Suspense fallback={null}>
      <AcademySwitcherSheet />
    </Suspense>
  );
}

function PaletteWhenOpen() {
  const { isOpen } = useCommandPalette();
  if (!isOpen) return null;
  return (
    <Suspense fallback={null}>
      <CommandPalette />
    </Suspense>
  );
}

/**
 * The frame around the signed-in stack: side navigation and content on wide
 * windows, the content alone on narrow ones (the tab set draws its own bar).
 */
export function ResponsiveNavigation({ children }: { children: ReactNode }) {
  const { layoutMode } = useResponsiveLayout();
  const [storedCollapsed, setStoredCollapsed] = useState(readStoredCollapsed);
  const state = sidebarState(layoutMode, storedCollapsed);
  const contentRef = useRef<HTMLDivElement>(null);
  const isMobile = layoutMode === 'mobile';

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

  // Not a React handler: React's wheel listeners are passive, and the page must not scroll as well.
  useEffect(() => {
    const content = contentRef.current;
    if (isMobile || !content) return;
    const onWheel = (event: WheelEvent) => {
      if (passWheelOn(event, content)) event.preventDefault();
    };
    content.addEventListener('wheel', onWheel, { passive: false });
    return () => content.removeEventListener('wheel', onWheel);
  }, [isMobile]);

  const width = state.effectiveSidebarWidth;
  return (
    <ResponsiveNavigationContext.Provider value={value}>
      <BadgeCountsProvider>
        <CommandPaletteProvider enabled={!isMobile}>
          {isMobile ? (
            <div className={styles.content} data-layout-mode={layoutMode} data-testid="app-frame">
              {children}
            </div>
          ) : (
            <div className={styles.frame} data-layout-mode={layoutMode} data-testid="app-frame">
              <SideNavigation
                isCollapsed={state.isSidebarCollapsed}
                width={width}
                showCollapseButton={state.showCollapseButton}
                onToggle={toggleSidebar}
              />
              <div ref={contentRef} className={styles.content} style={{ paddingLeft: width }}>
                {children}
              </div>
              <PaletteWhenOpen />
            </div>
          )}
          {/* Opened from the side navigation's academy or the agenda tab, over whatever screen is shown. */}
          <AcademySwitcherWhenOpen />
        </CommandPaletteProvider>
      </BadgeCountsProvider>
    </ResponsiveNavigationContext.Provider>
  );
}
