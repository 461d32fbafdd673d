export { CreateAcademyScreen as default } from '@/features/academies/CreateAcademyScreen';
