import { normalizeRoutePath } from './normalizeRoutePath';

/** Only paths of this client: "https://…" and "//host/…" would leave it. */
export function restartTarget(path: string): string {
  return path.startsWith('/') && !path.startsWith('//') ? normalizeRoutePath(path) : '/';
}

/**
 * Reloads the whole client at `path`, so start-up runs again from the stored
 * state and no screen or cached query survives (sign-in, sign-out, expiry).
 * The current entry is replaced: going back must not return to a screen of the
 * session that was just left.
 */
export function restartAtPath(path: string): void {
  window.location.replace(restartTarget(path));
}
