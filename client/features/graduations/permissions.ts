import { useActiveAcademyId, useIsAcademyManager } from '@/features/profile/useRoles';
import type { User } from '@/features/users/types';

/** Everyone keeps his own belt history; the managers of an academy keep their members'. */
export function canManageUserGraduations(
  signedIn: Pick<User, 'id'> | null | undefined,
  userId: number | null | undefined,
  isAcademyManager: boolean,
  activeAcademyId: number | null,
): boolean {
  if (signedIn && userId != null && signedIn.id === userId) return true;
  return isAcademyManager && activeAcademyId !== null;
}

/** `user` is the signed-in user; `userId` the user whose graduations are shown. */
export function useCanManageUserGraduations(user: Pick<User, 'id'> | null | undefined, userId: number | null | undefined) {
  const isAcademyManager = useIsAcademyManager();
  const activeAcademyId = useActiveAcademyId();
  return canManageUserGraduations(user, userId, isAcademyManager, activeAcademyId);
}
