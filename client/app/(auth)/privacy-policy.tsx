export { PrivacyPolicyScreen as default } from '@/features/auth/LegalScreen';
