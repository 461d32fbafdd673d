import { lazy, Suspense, type ReactNode } from 'react';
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
 * A screen outside /owner that opens in the owner's context passes itself as
 * `children`.
 */
export function OwnerSplitLayout({ children }: { children?: ReactNode }) {
  const { isMobile } = useResponsiveLayout();
  const screen = children ?? <Outlet />;
  if (isMobile) return <>{screen}</>;
  return (
    <div className={styles.split} data-testid="owner-split-layout">
      <aside className={styles.ownerMenu} data-scroll-isolated="true" data-testid="owner-side-menu">
        <Suspense fallback={null}>
          <OwnerSideMenu />
        </Suspense>
      </aside>
      <div className={styles.splitContent} data-scroll-isolated="true">
        {screen}
      </div>
    </div>
  );
}
