import { useCallback, useEffect, useMemo, useRef } from 'react';
import { matchRoutes, Navigate, useLocation, useNavigate, useRoutes, type Location } from 'react-router';
import { getAppRoutes, type RouteHandle } from '@/router/buildRoutes';
import { needsNormalizing, normalizeRoutePath } from '@/router/normalizeRoutePath';
import { isModalPresentation } from '@/router/routeTree';
import { ModalHost } from './ModalHost';

const HOME: Location = { pathname: '/', search: '', hash: '', state: null, key: 'home' };

interface ModalState {
  /** Screen to draw under a modal; set by callers that know better than the last one shown. */
  backgroundLocation?: Location;
}

function createHref(location: Pick<Location, 'pathname' | 'search' | 'hash'>): string {
  return `${location.pathname}${location.search}${location.hash}`;
}

/**
 * The root stack. A modal route is drawn over the last non-modal screen (or over
 * the home screen when the modal's address was opened directly); everything
 * else replaces what is shown.
 */
export function RootNavigator() {
  const location = useLocation();
  const navigate = useNavigate();
  const { routes } = getAppRoutes();

  const leaf = useMemo(() => {
    const matches = matchRoutes(routes, location);
    return matches?.[matches.length - 1]?.route.handle as RouteHandle | undefined;
  }, [routes, location]);
  const presentation = leaf?.presentation;
  const isModal = isModalPresentation(presentation);

  const lastScreen = useRef<Location | null>(null);
  useEffect(() => {
    if (!isModal) lastScreen.current = location;
  }, [isModal, location]);

  const requested = (location.state as ModalState | null)?.backgroundLocation;
  // Opened directly, a root modal sits over home; a group's own modal (the
  // sign-in policy pages) sits alone, since home would send a visitor away.
  const directBackground = leaf && leaf.file.startsWith('(') ? null : HOME;
  const background = isModal ? (requested ?? lastScreen.current ?? directBackground) : location;

  const base = useRoutes(routes, background ?? location);
  const modal = useRoutes(routes, location);

  const dismiss = useCallback(() => {
    const index = (window.history.state as { idx?: number } | null)?.idx ?? 0;
    if (index > 0) navigate(-1);
    else navigate(background ? createHref(background) : '/', { replace: true });
  }, [navigate, background]);

  if (needsNormalizing(location.pathname)) {
    return <Navigate replace to={normalizeRoutePath(createHref(location))} state={location.state} />;
  }

  return (
    <>
      {background && base}
      {isModal && presentation && (
        <ModalHost presentation={presentation} onDismiss={dismiss}>
          {modal}
        </ModalHost>
      )}
    </>
  );
}
