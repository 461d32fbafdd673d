export { RoleSelectorScreen as default } from '@/features/members/RoleSelectorScreen';
