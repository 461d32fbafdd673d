export { RuleFormScreen as default } from '@/features/recurrence/form/RuleFormScreen';
