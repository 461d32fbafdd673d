export { StagesScreen as default } from '@/features/stages/lists/StagesScreen';
