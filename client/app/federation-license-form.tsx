export { FederationLicenseFormScreen as default } from '@/features/athletes/licenses/FederationLicenseFormScreen';
