export { AdminAcademyFormScreen as default } from '@/features/academies/AdminAcademyFormScreen';
