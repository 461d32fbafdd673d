export { OwnerAddressesScreen as default } from '@/features/addresses/OwnerAddressesScreen';
