export { CourseDetailScreen as default } from '@/features/classes/lists/CourseDetailScreen';
