export { VersionGate } from './VersionGate';
export { MaintenanceScreen } from './MaintenanceScreen';
export { MandatoryUpdateScreen } from './MandatoryUpdateScreen';
export { OptionalUpdateSheet } from './OptionalUpdateSheet';
export { ChangelogScreen } from './ChangelogScreen';
