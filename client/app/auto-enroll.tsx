export { AutoEnrollScreen as default } from '@/features/recurrence/lists/AutoEnrollScreen';
