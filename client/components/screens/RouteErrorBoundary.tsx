import { Component, type ErrorInfo, type ReactNode } from 'react';
import { useLocation } from 'react-router';
import { ErrorScreen } from './ErrorScreen';
import { RenderFaultProbe } from './RenderFaultProbe';

interface BoundaryProps {
  children: ReactNode;
  /** A new value (a navigation) clears a caught error. */
  resetKey: string;
}

interface BoundaryState {
  error: Error | null;
  resetKey: string;
}

class Boundary extends Component<BoundaryProps, BoundaryState> {
  state: BoundaryState = { error: null, resetKey: this.props.resetKey };

  static getDerivedStateFromError(error: Error): Partial<BoundaryState> {
    return { error };
  }

  static getDerivedStateFromProps(props: BoundaryProps, state: BoundaryState): Partial<BoundaryState> | null {
    return props.resetKey !== state.resetKey ? { error: null, resetKey: props.resetKey } : null;
  }

  componentDidCatch(error: Error, info: ErrorInfo): void {
    // The crash reporter picks this up once telemetry is wired; the console keeps the stack meanwhile.
    console.error('Screen failed to draw', error, info.componentStack);
  }

  private retry = () => this.setState({ error: null });

  render() {
    if (this.state.error) return <ErrorScreen onRetry={this.retry} />;
    return this.props.children;
  }
}

/** Catches a drawing error of one route and offers to draw it again or go home. */
export function RouteErrorBoundary({ children }: { children: ReactNode }) {
  const location = useLocation();
  return (
    <Boundary resetKey={location.key}>
      <RenderFaultProbe />
      {children}
    </Boundary>
  );
}
