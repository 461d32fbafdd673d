export { CourseModalScreen as default } from '@/features/classes/screen/CourseModalScreen';
