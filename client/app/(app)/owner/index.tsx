export { OwnerIndexScreen as default } from '@/components/navigation/OwnerIndexScreen';
