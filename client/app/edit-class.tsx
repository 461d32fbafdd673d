export { EditClassModalScreen as default } from '@/features/classes/edit/ClassEditScreen';
