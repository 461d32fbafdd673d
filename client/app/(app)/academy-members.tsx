export { AcademyMembersScreen as default } from '@/features/members/AcademyMembersScreen';
