import { useDesktopUpdateCheck } from './useDesktopUpdateCheck';
import { useVersionGate } from './useVersionGate';
import { MaintenanceScreen } from './MaintenanceScreen';
import { MandatoryUpdateScreen } from './MandatoryUpdateScreen';
import { OptionalUpdateSheet } from './OptionalUpdateSheet';

/**
 * Everything that keeps an installation current, mounted once at the root
 * beside the screens: the maintenance and update screens of the service's
 * configuration, and (inside the desktop program) the self-update question.
 */
export function VersionGate() {
  const { state, dismissOptional } = useVersionGate();
  useDesktopUpdateCheck();
  return (
    <>
      <OptionalUpdateSheet visible={state.optionalVisible} onDismiss={dismissOptional} />
      <MandatoryUpdateScreen visible={state.mandatoryVisible} />
      <MaintenanceScreen visible={state.maintenanceVisible} message={state.maintenanceMessage} />
    </>
  );
}
