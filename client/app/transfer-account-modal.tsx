import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('transfer-account-modal');
