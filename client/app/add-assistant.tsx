export { AssistantPickerScreen as default } from '@/features/classes/pickers/AssistantPickerScreen';
