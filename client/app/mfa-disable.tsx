export { MfaDisableScreen as default } from '@/features/auth/MfaDisableScreen';
