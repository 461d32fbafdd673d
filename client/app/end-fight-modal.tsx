import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('end-fight-modal');
