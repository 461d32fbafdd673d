import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('attendance-stats/[id]');
