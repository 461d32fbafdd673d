export { OwnerAddressScreen as default } from '@/features/addresses/OwnerAddressesScreen';
