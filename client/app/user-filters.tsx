export { UserFiltersScreen as default } from '@/features/members/UserFiltersScreen';
