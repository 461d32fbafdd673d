import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('rating-prompt-modal');
