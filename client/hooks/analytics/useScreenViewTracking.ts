import { useEffect, useRef } from 'react';
import { useLocation } from 'react-router';
import { posthog } from '@/services/posthog';

/** Reports every change of route path as a screen view, with the path left (null for the first). */
export function useScreenViewTracking(): void {
  const { pathname } = useLocation();
  const previous = useRef<string | null>(null);

  useEffect(() => {
    // Development double-runs effects; the same path is not a new view.
    if (previous.current === pathname) return;
    posthog.screen(pathname, { previous_screen: previous.current });
    previous.current = pathname;
  }, [pathname]);
}

/** For the root screen: mounts the tracking beside the routes. */
export function ScreenViewTracker(): null {
  useScreenViewTracking();
  return null;
}
