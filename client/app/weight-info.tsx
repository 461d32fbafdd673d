import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('weight-info');
