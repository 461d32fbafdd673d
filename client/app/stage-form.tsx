export { StageFormScreen as default } from '@/features/stages/form/StageFormScreen';
