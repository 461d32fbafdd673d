import { describe, expect, it } from 'vitest';
import { acceptErrorKey, inviteErrorKey, mapInvitation } from './types';

describe('invitation failures', () => {
  it.each([
    [{ status: 403, code: 'invitation_other_email' }, 'accept.errors.otherEmail'],
    [{ status: 404, code: 'invitation_not_found' }, 'accept.errors.notFound'],
    [{ status: 409, code: 'invitation_not_pending' }, 'accept.errors.notPending'],
    [{ status: 410, code: 'invitation_expired' }, 'accept.errors.expired'],
    [{ status: 410, code: undefined }, 'accept.errors.expired'],
    [{ status: 500, code: undefined }, 'accept.errors.generic'],
    [undefined, 'accept.errors.generic'],
  ])('accepting %o → %s', (failure, key) => {
    expect(acceptErrorKey(failure)).toBe(key);
  });

  it.each([
    [{ status: 409, code: 'invitation_pending' }, 'invitations.errors.pending'],
    [{ status: 409, code: 'invitee_already_member' }, 'invitations.errors.alreadyMember'],
    [{ status: 422, code: 'validation_failed' }, 'invitations.errors.generic'],
  ])('inviting %o → %s', (failure, key) => {
    expect(inviteErrorKey(failure)).toBe(key);
  });
});

describe('mapInvitation', () => {
  it('reads the wire record and tolerates an unknown status or role case', () => {
    const invitation = mapInvitation({
      id: 7, academy_id: 3, email: 'prof@a.test', role: 'owner', status: 'EXPIRED', invited_by: 1,
      expires_at: '2026-12-22T10:00:00Z', accepted_at: null, created_at: 'c', updated_at: 'u',
    });
    expect(invitation).toMatchObject({ id: 7, academy_id: 3, role: 'Owner', status: 'expired', accepted_at: null });
    expect(mapInvitation({ role: 'Professor', status: 'weird' })).toMatchObject({ role: 'Professor', status: 'pending' });
  });
});
