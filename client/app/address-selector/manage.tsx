export { ManageAddressesScreen as default } from '@/features/addresses/AddressSelectorScreen';
