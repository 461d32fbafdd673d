export { OwnerClassesIndexScreen as default } from '@/features/classes/owner/OwnerClassesIndexScreen';
