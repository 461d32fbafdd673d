import { useEffect } from 'react';
import { academiesApi } from '@/features/academies/api';
import { refreshUserProfile } from '@/features/auth/sessionActions';
import { useProfileStore } from '@/stores/profileStore';

/**
 * Each time the home tab is opened or the window comes back, the profile and
 * the active academy are asked again: an approval, a block or a published
 * academy changes which gate applies.
 */
export function useHomeFocusRefresh() {
  useEffect(() => {
    const refresh = () => {
      refreshUserProfile().catch(() => undefined);
      const academyId = useProfileStore.getState().activeAcademyId;
      if (academyId === null) return;
      academiesApi.getAcademyById(academyId).then(
        (academy) => useProfileStore.getState().setAcademyInCache(academy),
        () => undefined,
      );
    };
    const onVisible = () => {
      if (document.visibilityState === 'visible') refresh();
    };
    refresh();
    document.addEventListener('visibilitychange', onVisible);
    return () => document.removeEventListener('visibilitychange', onVisible);
  }, []);
}
