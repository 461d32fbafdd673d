import { Suspense, type ComponentType } from 'react';
import { RouteErrorBoundary } from '@/components/screens/RouteErrorBoundary';
import styles from './ScreenElement.module.css';

interface ScreenElementProps {
  screen: ComponentType;
  /** The route file, e.g. "(app)/(tabs)/feed"; marks the drawn screen for tools and tests. */
  file: string;
}

/** Every routed screen: its own error boundary, and an empty frame while its chunk loads. */
export function ScreenElement({ screen: Screen, file }: ScreenElementProps) {
  return (
    <div className={styles.screen} data-screen={file}>
      <RouteErrorBoundary>
        <Suspense fallback={<div className={styles.loading} aria-busy="true" />}>
          <Screen />
        </Suspense>
      </RouteErrorBoundary>
    </div>
  );
}
