import { RootNavigator } from '@/components/navigation/RootNavigator';
import { useWebPageTitle } from '@/hooks/layout/useWebPageTitle';

/**
 * What runs beside the screens from the first draw. Still to join here, each
 * with its feature: notification and analytics consent prompts, grade
 * preload, maintenance and version gate, the desktop update check, the
 * screen-view event, and last the toast host.
 */
export function RootScreen() {
  useWebPageTitle();
  return <RootNavigator />;
}
