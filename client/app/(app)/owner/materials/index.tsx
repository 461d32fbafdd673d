export { OwnerMaterialsScreen as default } from '@/features/materials/library/OwnerMaterialsScreen';
