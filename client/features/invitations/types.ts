// An invitation as the server sends it, and the messages its failures map to.
import type { ApiError } from '@/services/http/apiError';

export type InvitationRole = 'Professor' | 'Owner';
export type InvitationStatus = 'pending' | 'accepted' | 'revoked' | 'expired';

export interface Invitation {
  id: number;
  academy_id: number;
  email: string;
  role: InvitationRole;
  status: InvitationStatus;
  invited_by: number | null;
  expires_at: string;
  accepted_at: string | null;
  created_at: string;
  updated_at: string;
}

const STATUSES: readonly InvitationStatus[] = ['pending', 'accepted', 'revoked', 'expired'];

export function mapInvitation(raw: unknown): Invitation {
  const wire = (raw ?? {}) as Record<string, unknown>;
  const text = (value: unknown) => (typeof value === 'string' ? value : '');
  const status = text(wire.status).toLowerCase() as InvitationStatus;
  return {
    id: Number(wire.id ?? 0),
    academy_id: Number(wire.academy_id ?? 0),
    email: text(wire.email),
    role: text(wire.role).toLowerCase() === 'owner' ? 'Owner' : 'Professor',
    status: STATUSES.includes(status) ? status : 'pending',
    invited_by: typeof wire.invited_by === 'number' ? wire.invited_by : null,
    expires_at: text(wire.expires_at),
    accepted_at: typeof wire.accepted_at === 'string' ? wire.accepted_at : null,
    created_at: text(wire.created_at),
    updated_at: text(wire.updated_at),
  };
}

/** The message key (academy namespace) for a failed acceptance. */
export function acceptErrorKey(failure: Pick<ApiError, 'status' | 'code'> | undefined): string {
  switch (failure?.code) {
    case 'invitation_other_email':
      return 'accept.errors.otherEmail';
    case 'invitation_not_found':
      return 'accept.errors.notFound';
    case 'invitation_not_pending':
      return 'accept.errors.notPending';
    case 'invitation_expired':
      return 'accept.errors.expired';
  }
  if (failure?.status === 404) return 'accept.errors.notFound';
  if (failure?.status === 410) return 'accept.errors.expired';
  return 'accept.errors.generic';
}

/** The message key (academy namespace) for a failed invitation or change. */
export function inviteErrorKey(failure: Pick<ApiError, 'status' | 'code'> | undefined): string {
  switch (failure?.code) {
    case 'invitation_pending':
      return 'invitations.errors.pending';
    case 'invitee_already_member':
      return 'invitations.errors.alreadyMember';
  }
  return 'invitations.errors.generic';
}
