export { ChangelogScreen as default } from '@/features/config/ChangelogScreen';
