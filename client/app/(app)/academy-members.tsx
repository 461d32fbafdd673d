import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('(app)/academy-members');
