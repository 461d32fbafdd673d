export { StudentMaterialScreen as default } from '@/features/materials/detail/StudentMaterialScreen';
