export { SportProfileFormScreen as default } from '@/features/athletes/sport/SportProfileFormScreen';
