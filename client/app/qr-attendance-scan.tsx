export { QrScanScreen as default } from '@/features/attendance/qr/QrScanScreen';
