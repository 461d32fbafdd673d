export { PlainStack as default } from '@/components/layout/PlainStack';
