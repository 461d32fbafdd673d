export { OwnerClassRatingsScreen as default } from '@/features/ratings/owner/OwnerClassRatingsScreen';
