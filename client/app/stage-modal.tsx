export { StageModalScreen as default } from '@/features/stages/detail/StageModalScreen';
