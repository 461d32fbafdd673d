import { isVersionLessThan } from '@/utils/versionUtils';
import { StorageKeys } from '@/constants/storageKeys';
import type { ServiceConfig } from './types';

/** What the version gate shows; lives for one run of the program. */
export interface GateState {
  maintenanceVisible: boolean;
  maintenanceMessage: string | null;
  mandatoryVisible: boolean;
  optionalVisible: boolean;
  /** The optional sheet comes at most once per run, even when later checks still find a newer version. */
  optionalOffered: boolean;
}

export const INITIAL_GATE_STATE: GateState = {
  maintenanceVisible: false,
  maintenanceMessage: null,
  mandatoryVisible: false,
  optionalVisible: false,
  optionalOffered: false,
};

export const THROTTLE_MS = 60_000;
export const LAST_CONFIG_CHECK_KEY = StorageKeys.lastConfigCheck;

/**
 * Whether an ordinary check may fetch, given the stored time of the last
 * successful one. An unreadable value does not hold the check back.
 */
export function isCheckDue(lastCheck: string | null, now: number): boolean {
  if (!lastCheck) return true;
  const last = Date.parse(lastCheck);
  if (Number.isNaN(last)) return true;
  return now - last >= THROTTLE_MS;
}

/**
 * The screens after a successfully fetched record. Maintenance wins over
 * everything, then the mandatory update over the optional sheet. A record
 * whose version fields are unusable leaves the screens as they are once
 * maintenance is taken down.
 */
export function applyServiceConfig(state: GateState, record: ServiceConfig, currentVersion: string): GateState {
  if (record.maintenance === true) {
    return {
      ...state,
      maintenanceVisible: true,
      maintenanceMessage: typeof record.maintenanceMessage === 'string' && record.maintenanceMessage
        ? record.maintenanceMessage
        : null,
      mandatoryVisible: false,
      optionalVisible: false,
    };
  }
  // Each step is kept as it happens: a comparison that throws leaves the
  // screens as they were at that point.
  let next: GateState = { ...state, maintenanceVisible: false };
  try {
    if (isVersionLessThan(currentVersion, record.androidAppLastMandatoryVersion)) {
      return { ...next, mandatoryVisible: true, optionalVisible: false };
    }
    next = { ...next, mandatoryVisible: false };
    if (isVersionLessThan(currentVersion, record.androidAppLastVersion) && !state.optionalOffered) {
      next = { ...next, optionalVisible: true, optionalOffered: true };
    }
  } catch {
    // An unusable version field: no update screen changes.
  }
  return next;
}
