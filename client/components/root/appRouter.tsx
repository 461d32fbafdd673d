import { createBrowserRouter } from 'react-router';
import { ErrorScreen } from '@/components/screens/ErrorScreen';
import { RootScreen } from './RootScreen';

// One catch-all route: the route table of app/ is matched inside RootScreen,
// which needs two views of it (a modal over the screen it was opened from).
export function createAppRouter() {
  return createBrowserRouter([
    {
      path: '*',
      element: <RootScreen />,
      errorElement: <ErrorScreen onRetry={() => window.location.reload()} />,
    },
  ]);
}
