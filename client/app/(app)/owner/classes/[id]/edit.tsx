export { OwnerClassEditScreen as default } from '@/features/classes/edit/ClassEditScreen';
