export { RuleOccurrencesScreen as default } from '@/features/recurrence/lists/RuleOccurrencesScreen';
