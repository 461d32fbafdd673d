import { lazy, Suspense } from 'react';
import { RootNavigator } from '@/components/navigation/RootNavigator';
import { VersionGate } from '@/features/config';
import { useWebPageTitle } from '@/hooks/layout/useWebPageTitle';

// The analytics client is large and nothing on the first screen waits for it.
const ScreenViewTracker = lazy(() =>
  import('@/hooks/analytics/useScreenViewTracking').then((module) => ({ default: module.ScreenViewTracker })),
);
// Belt names are wanted soon, not for the first frame.
const GradePreloader = lazy(() =>
  import('@/features/belts/GradePreloader').then((module) => ({ default: module.GradePreloader })),
);
const AnalyticsConsentModal = lazy(() =>
  import('@/components/consent/AnalyticsConsentModal').then((module) => ({ default: module.AnalyticsConsentModal })),
);

/**
 * What runs beside the screens from the first draw. Still to join here, each
 * with its feature: the notification permission prompt. The toast host sits
 * in AppProviders.
 */
export function RootScreen() {
  useWebPageTitle();
  return (
    <>
      <Suspense fallback={null}>
        <ScreenViewTracker />
      </Suspense>
      <Suspense fallback={null}>
        <AnalyticsConsentModal />
      </Suspense>
      <Suspense fallback={null}>
        <GradePreloader />
      </Suspense>
      <RootNavigator />
      {/* Maintenance and update covers go above every screen, modals included. */}
      <VersionGate />
    </>
  );
}
