// Who may do what on the class screen. Plain functions of the signed-in user
// and the class, so the rules are tested without a store.
import { Role, sameRole, UserRoleStatus } from '@/features/academies/types';
import type { User } from '@/features/users/types';
import type { ClassRecord } from '../types';
import { isCanceled } from '../schedule';

export interface ClassPermissions {
  canEditClass: boolean;
  canAssignAssistants: boolean;
  canEditTags: boolean;
  canEditNotes: boolean;
  canEditAnyNote: boolean;
  canMarkAttendance: boolean;
}

const NONE: ClassPermissions = {
  canEditClass: false,
  canAssignAssistants: false,
  canEditTags: false,
  canEditNotes: false,
  canEditAnyNote: false,
  canMarkAttendance: false,
};

/** An owner or professor of that academy, by a validated membership or by owning it. */
export function managesAcademy(user: Pick<User, 'id' | 'user_roles' | 'academy'> | null, academyId: number): boolean {
  if (!user) return false;
  const entry = user.user_roles?.find((candidate) => candidate.academy_id === academyId);
  if (entry && entry.status === UserRoleStatus.Validated && (sameRole(entry.role, Role.Owner) || sameRole(entry.role, Role.Professor))) {
    return true;
  }
  return user.academy?.id === academyId && user.academy.owner_id === user.id;
}

export const professorIdOf = (k: Pick<ClassRecord, 'professor_id' | 'professor'>) => k.professor_id ?? k.professor?.id ?? null;

export function teachesClass(k: Pick<ClassRecord, 'professor_id' | 'professor' | 'assistants'>, userId: number | null): boolean {
  if (userId === null) return false;
  return professorIdOf(k) === userId || (k.assistants ?? []).some((a) => a.id === userId);
}

/**
 * The rights on a stored class of the active academy; none on a class of
 * another academy (the screen works for the academy the user is in).
 */
export function classPermissions(
  k: ClassRecord | null | undefined,
  user: (Pick<User, 'id' | 'user_roles' | 'academy' | 'is_admin'>) | null,
  activeAcademyId: number | null,
): ClassPermissions {
  if (!k || !user || activeAcademyId === null || k.academy_id !== activeAcademyId) return NONE;
  const admin = user.is_admin === true;
  const manager = admin || managesAcademy(user, activeAcademyId);
  const teaching = teachesClass(k, user.id);
  return {
    canEditClass: manager,
    canAssignAssistants: manager,
    canEditTags: manager,
    canEditNotes: manager || teaching,
    canEditAnyNote: manager,
    canMarkAttendance: !isCanceled(k) && (manager || teaching),
  };
}
