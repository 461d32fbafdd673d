export { QrDisplayScreen as default } from '@/features/attendance/qr/QrDisplayScreen';
