import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('(auth)/verify-email');
