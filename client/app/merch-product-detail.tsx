import { placeholderScreen } from '@/components/screens/PlaceholderScreen';

export default placeholderScreen('merch-product-detail');
