import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('competition-stats/[id]');
