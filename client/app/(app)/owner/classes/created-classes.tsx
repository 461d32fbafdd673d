export { CreatedClassesScreen as default } from '@/features/classes/owner/CreatedClassesScreen';
