import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('auto-enroll-select');
