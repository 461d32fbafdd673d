export { AppGroupLayout as default } from '@/components/layout/AppGroupLayout';
