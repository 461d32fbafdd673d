export { FighterProfileScreen as default } from '@/features/athletes/fighter/FighterProfileScreen';
