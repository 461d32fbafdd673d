export { SupportsTabScreen as default } from '@/features/materials/library/SupportsTabScreen';
