export { EnrollSelectScreen as default } from '@/features/classes/pickers/EnrollSelectScreen';
