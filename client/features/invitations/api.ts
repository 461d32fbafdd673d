import { apiClient } from '@/services/apiClient';
import { payloadOf } from '@/services/http/envelope';
import { mapInvitation, type Invitation, type InvitationRole, type InvitationStatus } from './types';

const one = (response: Parameters<typeof payloadOf>[0]) => payloadOf<unknown>(response).then(mapInvitation);

export interface InvitationChanges {
  role?: InvitationRole;
  status?: 'revoked';
  resend?: true;
}

export const invitationsApi = {
  list: (academyId: number, status?: InvitationStatus): Promise<Invitation[]> =>
    payloadOf<unknown>(
      apiClient.get(`/api/academies/${academyId}/invitations${status ? `?status=${status}` : ''}`),
    ).then((list) => (Array.isArray(list) ? list.map(mapInvitation) : [])),
  create: (academyId: number, email: string, role: InvitationRole): Promise<Invitation> =>
    one(apiClient.post(`/api/academies/${academyId}/invitations`, { email: email.trim(), role })),
  update: (academyId: number, id: number, changes: InvitationChanges): Promise<Invitation> =>
    one(apiClient.put(`/api/academies/${academyId}/invitations/${id}`, changes)),
  accept: (token: string): Promise<Invitation> => one(apiClient.post('/api/invitations/accept', { token })),
};
