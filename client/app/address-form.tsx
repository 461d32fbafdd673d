export { AddressFormScreen as default } from '@/features/addresses/AddressFormScreen';
