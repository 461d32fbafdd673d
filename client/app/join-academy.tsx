export { JoinAcademyScreen as default } from '@/features/academies/JoinAcademyScreen';
