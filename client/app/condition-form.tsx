export { ConditionFormScreen as default } from '@/features/profile/condition/ConditionFormScreen';
