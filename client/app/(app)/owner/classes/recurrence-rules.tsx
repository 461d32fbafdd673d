export { RecurrenceRulesScreen as default } from '@/features/recurrence/lists/RecurrenceRulesScreen';
