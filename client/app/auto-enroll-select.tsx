export { AutoEnrollSelectScreen as default } from '@/features/recurrence/lists/AutoEnrollSelectScreen';
