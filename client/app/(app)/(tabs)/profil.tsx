import { placeholderScreen } from '@/components/screens/PlaceholderScreen';
import { OwnGraduationHistoryLink } from '@/features/graduations/OwnGraduationHistoryLink';

export default placeholderScreen('(app)/(tabs)/profil', OwnGraduationHistoryLink);
