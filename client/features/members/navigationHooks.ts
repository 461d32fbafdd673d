// What the member feature adds to the signed-in frame: the count of join
// requests on the owner menu and the member rows of the command palette.
// Loaded with the frame, so it stays small: the API and nothing of the screens.
import { useQuery } from '@tanstack/react-query';
import { registerBadgeSource } from '@/components/navigation/badges';
import { UserRoleStatus } from '@/features/academies/types';
import { providePaletteMemberSearch } from '@/features/palette/memberSearch';
import { useActiveAcademyId, useIsAcademyOwner } from '@/features/profile/useRoles';
import { membersApi } from './api';
import { memberKeys } from './keys';

const PENDING_FRESH_MS = 60_000;
const PENDING_ONLY = { status: UserRoleStatus.PendingForApproval, limit: 1 };

/** Members awaiting approval: the total of a one-member page filtered on that state. */
export function usePendingApprovalCount(): number | undefined {
  const academyId = useActiveAcademyId();
  const isOwner = useIsAcademyOwner();
  const enabled = isOwner && academyId !== null;
  const { data } = useQuery({
    queryKey: memberKeys.academyUsersCall(academyId ?? 0, PENDING_ONLY),
    queryFn: () => membersApi.getAcademyUsers(academyId!, PENDING_ONLY),
    enabled,
    staleTime: PENDING_FRESH_MS,
  });
  return enabled ? data?.total : undefined;
}

registerBadgeSource('pendingApproval', usePendingApprovalCount);

providePaletteMemberSearch(async (academyId, q, limit) => {
  const page = await membersApi.getAcademyUsers(academyId, { q, limit });
  return page.data.map((member) => ({
    id: member.id,
    firstName: member.firstName,
    lastName: member.lastName,
    pictureUrl: member.profilePictureUrl ?? null,
  }));
});
