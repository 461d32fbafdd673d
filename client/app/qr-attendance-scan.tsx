import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('qr-attendance-scan');
