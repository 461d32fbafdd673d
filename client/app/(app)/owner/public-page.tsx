export { PublicPageScreen as default } from '@/features/academies/PublicPageScreen';
