export { TagFormScreen as default } from '@/features/materials/tags/TagFormScreen';
