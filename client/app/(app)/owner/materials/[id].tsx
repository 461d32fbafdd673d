export { OwnerMaterialDetailScreen as default } from '@/features/materials/detail/OwnerMaterialDetailScreen';
