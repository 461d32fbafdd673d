import { useCallback } from 'react';
import { useNavigate } from 'react-router';
import { useCanGoBack } from '@/components/ui/navigation';

/** "Back to login": the previous screen when there is one, else the sign-in screen in its place. */
export function useBackToLogin(): () => void {
  const navigate = useNavigate();
  const canGoBack = useCanGoBack();
  return useCallback(() => {
    if (canGoBack) void navigate(-1);
    else void navigate('/login', { replace: true });
  }, [canGoBack, navigate]);
}
