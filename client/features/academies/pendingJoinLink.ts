// A join link (from a QR code or a shared message) opened by a visitor is
// kept until the visitor has signed in, then followed from the landing screen.
import { safeLocalStorage } from '@/components/ui/safeStorage';
import { PENDING_DEEPLINK_KEY } from '@/stores/authStore';

const JOIN_PATH = '/join-academy';

/** The path to come back to for an address a visitor opened, or null when it is no join link. */
export function pendingJoinPath(pathname: string, search: string): string | null {
  if (pathname.replace(/\/+$/, '') !== JOIN_PATH) return null;
  const code = new URLSearchParams(search).get('code');
  return code ? `${JOIN_PATH}?code=${encodeURIComponent(code)}` : JOIN_PATH;
}

/** Remembers the page's address when it is a join link; called before a visitor is sent to sign in. */
export function rememberPendingJoinLink(location: Pick<Location, 'pathname' | 'search'> = window.location): void {
  const path = pendingJoinPath(location.pathname, location.search);
  if (path) safeLocalStorage.set(PENDING_DEEPLINK_KEY, path);
}

/** A pending link is followed only when it stays inside the client. */
export function followablePendingPath(path: string | null): string | null {
  return path && path.startsWith('/') && !path.startsWith('//') ? path : null;
}
