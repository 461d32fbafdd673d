export { OnboardingSignupScreen as default } from '@/features/signup/OnboardingSignupScreen';
