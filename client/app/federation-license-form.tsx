import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('federation-license-form');
