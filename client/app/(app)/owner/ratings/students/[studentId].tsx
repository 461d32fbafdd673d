export { OwnerStudentRatingsScreen as default } from '@/features/ratings/owner/OwnerStudentRatingsScreen';
