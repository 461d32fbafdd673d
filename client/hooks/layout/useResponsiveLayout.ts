import { useMemo, useSyncExternalStore } from 'react';

export type LayoutMode = 'mobile' | 'tablet' | 'desktop';

export const TABLET_MIN_WIDTH = 768;
export const DESKTOP_MIN_WIDTH = 1264;
export const SIDEBAR_COLLAPSED_WIDTH = 72;
export const SIDEBAR_EXPANDED_WIDTH = 244;
export const CONTENT_MAX_WIDTH = 950;

export interface ResponsiveLayout {
  layoutMode: LayoutMode;
  isMobile: boolean;
  isTablet: boolean;
  isDesktop: boolean;
  /** The side navigation's width by mode; desktop gives the expanded width. */
  sidebarWidth: number;
  /** 950 in desktop mode, else none. */
  contentMaxWidth: number | undefined;
  width: number;
}

export function layoutModeForWidth(width: number): LayoutMode {
  if (width >= DESKTOP_MIN_WIDTH) return 'desktop';
  if (width >= TABLET_MIN_WIDTH) return 'tablet';
  return 'mobile';
}

export function layoutForWidth(width: number): ResponsiveLayout {
  const layoutMode = layoutModeForWidth(width);
  return {
    layoutMode,
    isMobile: layoutMode === 'mobile',
    isTablet: layoutMode === 'tablet',
    isDesktop: layoutMode === 'desktop',
    sidebarWidth:
      layoutMode === 'mobile' ? 0 : layoutMode === 'tablet' ? SIDEBAR_COLLAPSED_WIDTH : SIDEBAR_EXPANDED_WIDTH,
    contentMaxWidth: layoutMode === 'desktop' ? CONTENT_MAX_WIDTH : undefined,
    width,
  };
}

function subscribe(onChange: () => void): () => void {
  window.addEventListener('resize', onChange);
  return () => window.removeEventListener('resize', onChange);
}

const readWidth = () => window.innerWidth;
const serverWidth = () => DESKTOP_MIN_WIDTH;

export function useResponsiveLayout(): ResponsiveLayout {
  const width = useSyncExternalStore(subscribe, readWidth, serverWidth);
  return useMemo(() => layoutForWidth(width), [width]);
}
