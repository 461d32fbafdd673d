export { OwnerClassDetailScreen as default } from '@/features/classes/owner/OwnerClassDetailScreen';
