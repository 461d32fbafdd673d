import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('(auth)/onboarding-signup');
