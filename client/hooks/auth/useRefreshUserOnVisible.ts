import { useEffect } from 'react';
import { authApi } from '@/services/authApi';
import { useAuthStore } from '@/stores/authStore';
import { useProfileStore } from '@/stores/profileStore';
import { mapApiUserToUser } from '@/utils/userMapper';

/** Coming back to the window brings the user record up to date (role, academy, e-mail state). */
export function useRefreshUserOnVisible(): void {
  useEffect(() => {
    const onVisibilityChange = () => {
      if (document.visibilityState !== 'visible') return;
      if (!useProfileStore.getState().user || !useAuthStore.getState().token) return;
      authApi.getMe().then(
        (raw) => {
          // A session that ended meanwhile must not get its user back: the
          // stored user alone lets the next start in. (The token itself may
          // have been renewed on the way; that is the same session.)
          const auth = useAuthStore.getState();
          if (!auth.token || auth.isLoggingOut) return;
          useProfileStore.getState().setUser(mapApiUserToUser(raw));
        },
        () => {},
      );
    };
    document.addEventListener('visibilitychange', onVisibilityChange);
    return () => document.removeEventListener('visibilitychange', onVisibilityChange);
  }, []);
}
