import { Outlet } from 'react-router';
import { BottomTabBar } from '@/components/navigation/BottomTabBar';
import { useNavigationRoles } from '@/components/navigation/seams';
import { visibleTabs } from '@/components/navigation/tabs';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import styles from './layout.module.css';

/** The tab set: the bottom bar only in mobile mode; wider windows use the side navigation. */
export function TabsLayout() {
  const { isMobile } = useResponsiveLayout();
  const roles = useNavigationRoles();
  return (
    <div className={styles.tabs}>
      <div className={styles.tabContent}>
        <Outlet />
      </div>
      {isMobile && <BottomTabBar tabs={visibleTabs(roles)} />}
    </div>
  );
}
