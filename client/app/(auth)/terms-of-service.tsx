import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('(auth)/terms-of-service');
