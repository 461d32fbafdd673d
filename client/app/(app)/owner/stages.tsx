export { OwnerStagesScreen as default } from '@/features/stages/lists/OwnerStagesScreen';
