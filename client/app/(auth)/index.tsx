export { AuthIndexRedirect as default } from '@/components/screens/AuthIndexRedirect';
