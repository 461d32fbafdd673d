export { MfaVerifyScreen as default } from '@/features/auth/MfaVerifyScreen';
