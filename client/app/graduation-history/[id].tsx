export { GraduationHistoryScreen as default } from '@/features/graduations/GraduationHistoryScreen';
