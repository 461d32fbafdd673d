export { MaterialFormScreen as default } from '@/features/materials/form/MaterialFormScreen';
