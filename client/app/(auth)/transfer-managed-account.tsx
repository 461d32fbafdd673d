export { ActivateManagedAccountScreen as default } from '@/features/members/ActivateManagedAccountScreen';
