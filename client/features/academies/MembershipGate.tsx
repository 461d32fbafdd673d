import { useEffect, type ComponentType } from 'react';
import { useNavigate } from 'react-router';
import { safeLocalStorage } from '@/components/ui/safeStorage';
import { PENDING_DEEPLINK_KEY } from '@/stores/authStore';
import { followablePendingPath } from './pendingJoinLink';
import { useAcademyStatus, useIsPendingOrBlocked } from '@/features/profile/useRoles';
import { useProfileStore } from '@/stores/profileStore';
import { NoAcademyView, PendingAcademyView, PendingApprovalView } from './MembershipViews';
import { useUserAcademies } from './queries';
import { membershipAcademyIds } from '@/features/profile/profileRules';
import { AcademySwitcherButton } from './AcademySwitcher';
import styles from './AcademyScreens.module.css';

export type MembershipState = 'member' | 'none' | 'draft' | 'waiting';

export function membershipState(input: {
  activeAcademyId: number | null;
  ownAcademyIsDraft: boolean;
  pendingOrBlocked: boolean;
}): MembershipState {
  if (input.activeAcademyId === null) return input.ownAcademyIsDraft ? 'draft' : 'none';
  return input.pendingOrBlocked ? 'waiting' : 'member';
}

/**
 * Sign-in lands here; a link opened before signing in (a join code) is
 * followed now. The screen it opens forgets it.
 */
function useFollowPendingLink() {
  const navigate = useNavigate();
  useEffect(() => {
    const path = followablePendingPath(safeLocalStorage.get(PENDING_DEEPLINK_KEY));
    if (path) navigate(path, { replace: true });
    else safeLocalStorage.remove(PENDING_DEEPLINK_KEY);
  }, [navigate]);
}

function MembershipGate({ children }: { children: React.ReactNode }) {
  useFollowPendingLink();
  // Loading the user's academies fills the cache the views and the switcher read.
  useUserAcademies();
  const activeAcademyId = useProfileStore((state) => state.activeAcademyId);
  const ownAcademyIsDraft = useProfileStore((state) => state.user?.academy?.draft === true);
  const pendingOrBlocked = useIsPendingOrBlocked();
  const status = useAcademyStatus();
  const hasSeveral = useProfileStore((state) => membershipAcademyIds(state.user).length > 1);
  const state = membershipState({ activeAcademyId, ownAcademyIsDraft, pendingOrBlocked });
  return (
    <>
      {state === 'none' ? <NoAcademyView /> : null}
      {state === 'draft' ? <PendingAcademyView /> : null}
      {state === 'waiting' ? <PendingApprovalView status={status} /> : null}
      {state === 'member' && hasSeveral ? (
        <div className={styles.switcherBar}>
          <AcademySwitcherButton />
        </div>
      ) : null}
      {state === 'member' ? children : null}
    </>
  );
}

/**
 * A tab that needs an academy to work on: without an active membership it
 * shows what the user can do about that instead.
 */
export function withMembershipGate(Screen: ComponentType): ComponentType {
  function Gated() {
    return (
      <MembershipGate>
        <Screen />
      </MembershipGate>
    );
  }
  Gated.displayName = `withMembershipGate(${Screen.displayName ?? Screen.name ?? 'Screen'})`;
  return Gated;
}
