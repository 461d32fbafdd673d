import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('create-owner-subscription');
