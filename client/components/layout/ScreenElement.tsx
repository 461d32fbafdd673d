import { Suspense, type ComponentType } from 'react';
import { RouteErrorBoundary } from '@/components/screens/RouteErrorBoundary';
import styles from './ScreenElement.module.css';

interface ScreenElementProps {
  screen: ComponentType;
}

/** Every routed screen: its own error boundary, and an empty frame while its chunk loads. */
export function ScreenElement({ screen: Screen }: ScreenElementProps) {
  return (
    <RouteErrorBoundary>
      <Suspense fallback={<div className={styles.loading} aria-busy="true" />}>
        <Screen />
      </Suspense>
    </RouteErrorBoundary>
  );
}
