export { TransferAccountScreen as default } from '@/features/members/TransferAccountScreen';
