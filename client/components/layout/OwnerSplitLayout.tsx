import { lazy, Suspense } from 'react';
import { Outlet } from 'react-router';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import styles from './layout.module.css';

// Only managers come here: the menu's table and icons stay out of the first screen's bundle.
const OwnerSideMenu = lazy(() =>
  import('@/components/navigation/OwnerSideMenu').then((module) => ({ default: module.OwnerSideMenu })),
);

/**
 * The owner area: on wide windows the management menu on the left and the
 * screen on the right, each scrolling on its own; on narrow ones the screen alone.
 */
export function OwnerSplitLayout() {
  const { isMobile } = useResponsiveLayout();
  if (isMobile) return <Outlet />;
  return (
    <div className={styles.split} data-testid="owner-split-layout">
      <aside className={styles.ownerMenu} data-scroll-isolated="true" data-testid="owner-side-menu">
        <Suspense fallback={null}>
          <OwnerSideMenu />
        </Suspense>
      </aside>
      <div className={styles.splitContent} data-scroll-isolated="true">
        <Outlet />
      </div>
    </div>
  );
}
