export { AttendanceStatsScreen as default } from '@/features/attendance/statistics/AttendanceStatsScreen';
