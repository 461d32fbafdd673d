export { TagBrowseScreen as default } from '@/features/materials/tags/TagBrowseScreen';
