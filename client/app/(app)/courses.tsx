export { CoursesScreen as default } from '@/features/classes/lists/CoursesScreen';
