import { useEffect } from 'react';
import { checkForAppUpdate } from '@/services/appUpdate';

// Module-wide, so a remounted root (development double effects, an error
// boundary's retry) does not ask the user a second time in one start.
let started = false;

/** Runs the desktop self-update step once per start, after the first draw. */
export function useDesktopUpdateCheck(): void {
  useEffect(() => {
    if (started) return;
    started = true;
    void checkForAppUpdate();
  }, []);
}
