import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('(app)/materials/[id]/index');
