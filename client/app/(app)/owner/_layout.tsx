export { OwnerSplitLayout as default } from '@/components/layout/OwnerSplitLayout';
