export { RuleListScreen as default } from '@/features/recurrence/lists/RuleListScreen';
