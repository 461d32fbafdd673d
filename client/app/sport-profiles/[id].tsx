export { SportProfilesScreen as default } from '@/features/athletes/sport/SportProfilesScreen';
