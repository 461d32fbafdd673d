export { RatingPromptModal as default } from '@/features/ratings/screens/RatingPromptModal';
