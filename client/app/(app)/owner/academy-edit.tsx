export { AcademyEditScreen as default } from '@/features/academies/AcademyEditScreen';
