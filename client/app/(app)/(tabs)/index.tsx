import { placeholderScreen } from '@/components/screens/PlaceholderScreen';
import { withMembershipGate } from '@/features/academies/MembershipGate';

export default withMembershipGate(placeholderScreen('(app)/(tabs)/index'));
