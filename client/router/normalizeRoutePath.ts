import { isGroupSegment } from './routeTree';

/**
 * Screens navigate to file-style addresses ("/(auth)/login", "/(app)/(tabs)",
 * "/(app)/owner/classes/index"); the address bar only ever shows the path the
 * route answers ("/login", "/", "/owner/classes"). Query and hash are kept.
 */
export function normalizeRoutePath(href: string): string {
  const cut = href.search(/[?#]/);
  const pathname = cut < 0 ? href : href.slice(0, cut);
  const rest = cut < 0 ? '' : href.slice(cut);
  if (!pathname.startsWith('/')) return href;
  const segments = pathname.split('/').filter((s) => s !== '' && !isGroupSegment(decodeSegment(s)));
  if (segments[segments.length - 1] === 'index') segments.pop();
  return `/${segments.join('/')}${rest}`;
}

/** True when the path still carries a group segment or a trailing "index". */
export function needsNormalizing(pathname: string): boolean {
  const segments = pathname.split('/').filter(Boolean);
  return segments.some((s) => isGroupSegment(decodeSegment(s))) || segments[segments.length - 1] === 'index';
}

function decodeSegment(segment: string): string {
  try {
    return decodeURIComponent(segment);
  } catch {
    return segment;
  }
}
