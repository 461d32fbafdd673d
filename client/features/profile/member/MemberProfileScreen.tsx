import { useEffect } from 'react';
import { useParams, useSearchParams } from 'react-router';
import { OwnerSplitLayout } from '@/components/layout/OwnerSplitLayout';
import { useDismiss } from '@/components/ui/navigation';
import { useUser } from '@/features/users/queries';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { AnalyticsEvents, track } from '@/services/analytics';
import { useActiveAcademyId, useIsAcademyManager, useIsAcademyOwner } from '../useRoles';
import { shownName, type Viewer } from './memberProfileRules';
import { MemberProfileNarrow } from './MemberProfileNarrow';
import { NotFoundView } from './NotFoundView';
import { ProfileSkeleton } from './ProfileSkeleton';
import { useMemberProfileActions } from './useMemberProfileActions';
import { UserProfileDesktop } from './UserProfileDesktop';
import styles from './MemberProfile.module.css';

/** Any member's profile; `?layout=owner` opens it inside the owner's area, from his member table. */
export function MemberProfileScreen() {
  const { id } = useParams();
  const [params] = useSearchParams();
  const userId = Number(id);
  const validId = Number.isInteger(userId) && userId > 0;
  const query = useUser(validId ? userId : null);
  const academyId = useActiveAcademyId();
  const isOwner = useIsAcademyOwner();
  const isManager = useIsAcademyManager();
  const { isDesktop, isMobile } = useResponsiveLayout();
  const dismiss = useDismiss();
  const ownerContext = params.get('layout') === 'owner';
  const viewer: Viewer = { academyId, isOwner, isManager, ownerContext };
  const user = query.data;
  const actions = useMemberProfileActions(user, academyId);

  useEffect(() => {
    if (validId) void track(AnalyticsEvents.PROFILE_VIEWED, { viewed_user_id: userId });
  }, [userId, validId]);

  let content;
  if (validId && query.isPending) {
    content = (
      <div className={styles.screen}>
        <ProfileSkeleton wide={isDesktop} />
      </div>
    );
  } else if (!user) {
    content = (
      <div className={styles.screen}>
        <NotFoundView />
      </div>
    );
  } else {
    const Layout = isDesktop ? UserProfileDesktop : MemberProfileNarrow;
    content = <Layout user={user} name={shownName(user, viewer)} viewer={viewer} actions={actions} onBack={dismiss} />;
  }

  // The owner's area is drawn for its managers only, whatever the address says.
  return ownerContext && isManager && !isMobile ? <OwnerSplitLayout>{content}</OwnerSplitLayout> : content;
}
