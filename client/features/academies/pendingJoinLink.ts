// A join link (from a QR code or a shared message), an invitation link (from
// an e-mail) or a class check-in link opened by a visitor is kept until the
// visitor has signed in, then followed from the landing screen.
import { safeLocalStorage } from '@/components/ui/safeStorage';
import { PENDING_DEEPLINK_KEY } from '@/stores/authStore';

/** The links worth coming back to, with the one parameter each carries. */
const KEPT_LINKS: Readonly<Record<string, string>> = {
  '/join-academy': 'code',
  '/accept-invitation': 'token',
  '/validate-attendance': 'token',
};

/** The path to come back to for an address a visitor opened, or null when it is no such link. */
export function pendingJoinPath(pathname: string, search: string): string | null {
  const path = pathname.replace(/\/+$/, '');
  const name = KEPT_LINKS[path];
  if (!name) return null;
  const value = new URLSearchParams(search).get(name);
  return value ? `${path}?${name}=${encodeURIComponent(value)}` : path;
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
