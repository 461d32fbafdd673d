import { useEffect } from 'react';
import { useAuthStore } from '@/stores/authStore';
import { useProfileStore } from '@/stores/profileStore';
import { mapApiUserToUser } from '@/features/users/types';
import { isSessionStillHeld } from './sessionActions';
import { authApi } from './api';

/** Coming back to the window brings the user record up to date (role, academy, e-mail state). */
export function useRefreshUserOnVisible(): void {
  useEffect(() => {
    const onVisibilityChange = () => {
      if (document.visibilityState !== 'visible') return;
      if (!useProfileStore.getState().user || !useAuthStore.getState().token) return;
      authApi.getMe().then(
        (raw) => {
          if (isSessionStillHeld()) useProfileStore.getState().setUser(mapApiUserToUser(raw));
        },
        () => {},
      );
    };
    document.addEventListener('visibilitychange', onVisibilityChange);
    return () => document.removeEventListener('visibilitychange', onVisibilityChange);
  }, []);
}
