export { AcceptInvitationScreen as default } from '@/features/invitations/AcceptInvitationScreen';
