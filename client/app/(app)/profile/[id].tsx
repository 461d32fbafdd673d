export { MemberProfileScreen as default } from '@/features/profile/member/MemberProfileScreen';
