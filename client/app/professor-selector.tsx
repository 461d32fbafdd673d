export { ProfessorSelectorScreen as default } from '@/features/members/ProfessorSelectorScreen';
