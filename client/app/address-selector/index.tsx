export { AddressSelectorScreen as default } from '@/features/addresses/AddressSelectorScreen';
