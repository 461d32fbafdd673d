export { UserFormScreen as default } from '@/features/members/UserFormScreen';
