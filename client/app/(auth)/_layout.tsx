export { AuthGroupLayout as default } from '@/components/layout/AuthGroupLayout';
