export { AddClassMaterialScreen as default } from '@/features/materials/form/AddClassMaterialScreen';
