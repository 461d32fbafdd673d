import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('stripe-onboard-refresh');
