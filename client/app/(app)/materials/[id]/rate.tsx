export { RateMaterialScreen as default } from '@/features/ratings/screens/RateMaterialScreen';
