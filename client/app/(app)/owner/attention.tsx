import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('(app)/owner/attention');
