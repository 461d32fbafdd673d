import { useState, useEffect } from 'react';
import { useLocation, useNavigate } from 'react-router';

/**
 * The parameters a mailed link brings, read once. The address bar then drops
 * its query: one-time tokens must not linger in history, bookmarks or a
 * shared screenshot (the pages already send no Referer).
 */
export function useLinkParams<Name extends string>(names: readonly Name[]): Record<Name, string> {
  const location = useLocation();
  const navigate = useNavigate();
  const [params] = useState(() => {
    const query = new URLSearchParams(location.search);
    return Object.fromEntries(names.map((name) => [name, query.get(name)?.trim() ?? ''])) as Record<Name, string>;
  });
  useEffect(() => {
    if (location.search) navigate({ pathname: location.pathname, search: '' }, { replace: true, state: location.state });
  }, [location.pathname, location.search, location.state, navigate]);
  return params;
}

/** The server's code (sent as the message) mapped to a text key, else null. */
export function linkErrorKey(message: string, keys: Record<string, string>): string | null {
  return Object.prototype.hasOwnProperty.call(keys, message) ? keys[message] : null;
}
