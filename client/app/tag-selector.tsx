export { TagSelectorScreen as default } from '@/features/materials/tags/TagSelectorScreen';
