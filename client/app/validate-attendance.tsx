export { ValidateAttendanceScreen as default } from '@/features/attendance/qr/ValidateAttendanceScreen';
