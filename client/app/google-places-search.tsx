export { PlaceSearchScreen as default } from '@/features/addresses/PlaceSearchScreen';
