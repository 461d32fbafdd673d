import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('mfa-setup');
