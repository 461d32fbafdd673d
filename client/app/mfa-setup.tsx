export { MfaSetupScreen as default } from '@/features/auth/MfaSetupScreen';
