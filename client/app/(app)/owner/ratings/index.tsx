export { OwnerRatingsScreen as default } from '@/features/ratings/owner/OwnerRatingsScreen';
