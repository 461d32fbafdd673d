export { SelectMaterialsScreen as default } from '@/features/materials/form/SelectMaterialsScreen';
