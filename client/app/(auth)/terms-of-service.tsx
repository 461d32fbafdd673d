export { TermsOfServiceScreen as default } from '@/features/auth/LegalScreen';
