import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('google-places-search');
