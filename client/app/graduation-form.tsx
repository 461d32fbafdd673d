export { GraduationFormScreen as default } from '@/features/graduations/GraduationFormScreen';
