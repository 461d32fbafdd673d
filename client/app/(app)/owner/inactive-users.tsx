export { InactiveUsersScreen as default } from '@/features/members/InactiveUsersScreen';
