import {
  SIDEBAR_COLLAPSED_WIDTH,
  SIDEBAR_EXPANDED_WIDTH,
  type LayoutMode,
} from '@/hooks/layout/useResponsiveLayout';
import { StorageKeys } from '@/constants/storageKeys';
import { safeLocalStorage } from '@/components/ui/safeStorage';

export const SIDEBAR_COLLAPSED_KEY = StorageKeys.sidebarCollapsed;

export interface SidebarState {
  isSidebarCollapsed: boolean;
  /** 0 in mobile mode, 72 in tablet mode or when collapsed, else 244. */
  effectiveSidebarWidth: number;
  showCollapseButton: boolean;
}

/** Only the desktop side navigation can be expanded; the stored flag says whether it is. */
export function sidebarState(layoutMode: LayoutMode, storedCollapsed: boolean): SidebarState {
  const isSidebarCollapsed = !(layoutMode === 'desktop' && !storedCollapsed);
  const effectiveSidebarWidth =
    layoutMode === 'mobile' ? 0 : isSidebarCollapsed ? SIDEBAR_COLLAPSED_WIDTH : SIDEBAR_EXPANDED_WIDTH;
  return { isSidebarCollapsed, effectiveSidebarWidth, showCollapseButton: layoutMode === 'desktop' };
}

export function readStoredCollapsed(): boolean {
  return safeLocalStorage.get(SIDEBAR_COLLAPSED_KEY) === 'true';
}

/** Where storage is unavailable (private mode) the flag lasts for this run only. */
export function writeStoredCollapsed(collapsed: boolean): void {
  safeLocalStorage.set(SIDEBAR_COLLAPSED_KEY, collapsed ? 'true' : 'false');
}
