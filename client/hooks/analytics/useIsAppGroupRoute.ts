import { useMemo } from 'react';
import { matchRoutes, useLocation } from 'react-router';
import { getAppRoutes, type RouteHandle } from '@/router/buildRoutes';
import { isAppGroupFile } from './consentRules';

/** Whether the screen shown is one of the signed-in application's (the "(app)" group of app/). */
export function useIsAppGroupRoute(): boolean {
  const location = useLocation();
  return useMemo(() => {
    const matches = matchRoutes(getAppRoutes().routes, location);
    const leaf = matches?.[matches.length - 1];
    return isAppGroupFile((leaf?.route.handle as RouteHandle | undefined)?.file);
  }, [location]);
}
