export { ClassMaterialScreen as default } from '@/features/materials/detail/ClassMaterialScreen';
