export { TabsLayout as default } from '@/components/layout/TabsLayout';
