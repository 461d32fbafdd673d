export { AttendanceModalScreen as default } from '@/features/attendance/marking/AttendanceModalScreen';
