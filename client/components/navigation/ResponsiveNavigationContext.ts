import { createContext, useContext } from 'react';

export interface ResponsiveNavigationValue {
  isSidebarCollapsed: boolean;
  toggleSidebar: () => void;
  effectiveSidebarWidth: number;
  /** Kept for screens that ask for the full width; the frame has nothing to change. */
  setFullWidth: (flag: boolean) => void;
}

export const ResponsiveNavigationContext = createContext<ResponsiveNavigationValue>({
  isSidebarCollapsed: true,
  toggleSidebar: () => {},
  effectiveSidebarWidth: 0,
  setFullWidth: () => {},
});

export function useResponsiveNavigation(): ResponsiveNavigationValue {
  return useContext(ResponsiveNavigationContext);
}
