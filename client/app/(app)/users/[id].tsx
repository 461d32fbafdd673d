export { MemberDetailScreen as default } from '@/features/members/MemberDetailScreen';
