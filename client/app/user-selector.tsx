export { UserSelectorScreen as default } from '@/features/members/UserSelectorScreen';
