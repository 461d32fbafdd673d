import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('multi-payment-checkout');
