export { OwnerUsersScreen as default } from '@/features/members/OwnerUsersScreen';
