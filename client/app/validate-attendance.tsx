import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('validate-attendance');
