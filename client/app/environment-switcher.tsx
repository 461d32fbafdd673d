export { EnvironmentSwitcherScreen as default } from '@/features/environment/EnvironmentSwitcherScreen';
