import { HomeScreen } from '@/features/agenda/home/HomeScreen';

export default HomeScreen;
