export { FederationLicensesScreen as default } from '@/features/athletes/licenses/FederationLicensesScreen';
