export { OwnerTagsScreen as default } from '@/features/materials/tags/OwnerTagsScreen';
