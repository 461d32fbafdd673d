export { ConfirmEmailUpdateScreen as default } from '@/features/auth/ConfirmEmailUpdateScreen';
