export { UserClassesScreen as default } from '@/features/classes/lists/UserClassesScreen';
