import { useCallback } from 'react';
import { useLocation, useNavigate } from 'react-router';

/**
 * Whether going back stays inside the app. The browser router numbers its
 * history entries; other routers only tell the first entry apart by its key.
 */
export function useCanGoBack(): boolean {
  const location = useLocation();
  const state = typeof window !== 'undefined' ? (window.history.state as { idx?: unknown } | null) : null;
  if (state && typeof state.idx === 'number') return state.idx > 0;
  return location.key !== 'default';
}

export function useGoBack(): () => void {
  const navigate = useNavigate();
  return useCallback(() => void navigate(-1), [navigate]);
}

/** Go back when there is somewhere to go, else land on the home screen. */
export function useDismiss(): () => void {
  const navigate = useNavigate();
  const canGoBack = useCanGoBack();
  return useCallback(() => {
    if (canGoBack) void navigate(-1);
    else void navigate('/', { replace: true });
  }, [canGoBack, navigate]);
}
