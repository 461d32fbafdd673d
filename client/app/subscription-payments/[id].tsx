import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('subscription-payments/[id]');
