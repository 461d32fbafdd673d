import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('graduation-path-form');
