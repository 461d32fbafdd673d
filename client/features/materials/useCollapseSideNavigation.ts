import { useEffect } from 'react';
import { useResponsiveNavigation } from '@/components/navigation/ResponsiveNavigationContext';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';

const ROOMY_WIDTH = 1535;

/** The wide management tables need the room: an expanded side navigation folds when the screen opens. */
export function useCollapseSideNavigation(): void {
  const { isSidebarCollapsed, toggleSidebar } = useResponsiveNavigation();
  const { isDesktop, width } = useResponsiveLayout();
  useEffect(() => {
    if (isDesktop && !isSidebarCollapsed && width < ROOMY_WIDTH) toggleSidebar();
    // Only when the screen opens: the user may expand it again afterwards.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
}
