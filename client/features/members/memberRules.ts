// Which actions a viewer may take on a member, and what a role change does.
import { UserRoleStatus } from '@/features/academies/types';
import { entryIn, roleKeyOf, type Member } from './types';
import type { RoleStep } from './queries';

export interface MemberActions {
  changeRole: boolean;
  validate: boolean;
  block: boolean;
  exclude: boolean;
}

export function memberActions(member: Member, academyId: number | null, viewerIsOwner: boolean, viewerId: number | null = null): MemberActions {
  const entry = entryIn(member, academyId);
  const role = roleKeyOf(entry?.role);
  const status = entry?.status;
  const managed = status === UserRoleStatus.OwnerManaged;
  const owner = role === 'owner';
  // Nobody blocks or excludes themself from their own list.
  const self = viewerId !== null && member.id === viewerId;
  return {
    changeRole: !managed && (!owner || viewerIsOwner),
    validate: !managed && (status === UserRoleStatus.PendingForApproval || status === UserRoleStatus.Blocked),
    block: !managed && !self && status !== UserRoleStatus.Blocked,
    exclude: !owner && !self && member.is_admin !== true,
  };
}

export type RoleChoice = 'student' | 'professor' | 'owner';

export interface RoleSelectorState {
  /** The member's owner role is out of the viewer's reach: nothing to choose. */
  locked: boolean;
  choices: RoleChoice[];
  /** The main owner looking at a co-owner may hand the main ownership over. */
  canTransferMain: boolean;
}

export function roleSelectorState(input: {
  memberId: number;
  currentRole: string;
  viewerId: number | null;
  mainOwnerId: number | null | undefined;
}): RoleSelectorState {
  const viewerIsMain = input.viewerId !== null && input.viewerId === input.mainOwnerId;
  const memberIsOwner = roleKeyOf(input.currentRole) === 'owner';
  const memberIsMain = input.memberId === input.mainOwnerId;
  if (memberIsMain || (memberIsOwner && !viewerIsMain)) return { locked: true, choices: [], canTransferMain: false };
  return {
    locked: false,
    choices: viewerIsMain ? ['student', 'professor', 'owner'] : ['student', 'professor'],
    canTransferMain: viewerIsMain && memberIsOwner,
  };
}

export type RoleConfirmation = 'addOwner' | 'removeOwner' | null;

/** The calls a role change makes, and the triple confirmation it asks for first. */
export function roleChangePlan(currentRole: string, choice: RoleChoice): { steps: RoleStep[]; confirm: RoleConfirmation } {
  if (choice === 'owner') return { steps: ['assignOwner'], confirm: 'addOwner' };
  if (roleKeyOf(currentRole) === 'owner') {
    return { steps: choice === 'professor' ? ['removeOwner', 'promote'] : ['removeOwner'], confirm: 'removeOwner' };
  }
  return { steps: [choice === 'professor' ? 'promote' : 'demote'], confirm: null };
}

/** Whether the viewer may see this member: themself, someone of the active academy, or anyone for an administrator. */
export function mayViewMember(member: Member, viewerId: number | null, activeAcademyId: number | null, isAdmin: boolean): boolean {
  return isAdmin || member.id === viewerId || entryIn(member, activeAcademyId) !== undefined;
}

/** The message key of a failed activation, from the server's answer. */
export function activationErrorKey(message: string | undefined): string | null {
  if (message === 'invalid_token' || message === 'already_used') return 'transferManagedAccount.errors.invalidToken';
  if (message === 'expired') return 'transferManagedAccount.errors.expired';
  if (message === 'weak_password') return 'transferManagedAccount.errors.weakPassword';
  return null;
}
