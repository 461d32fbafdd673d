import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('class-enroll-select');
