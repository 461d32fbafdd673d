import { useCallback, useEffect, useRef, useState } from 'react';
import { safeLocalStorage } from '@/components/ui/safeStorage';
import { Config } from '@/constants/Config';
import { extractSemanticVersion } from '@/utils/versionUtils';
import { configApi } from './api';
import {
  applyServiceConfig,
  INITIAL_GATE_STATE,
  isCheckDue,
  LAST_CONFIG_CHECK_KEY,
  type GateState,
} from './gateRules';

// The time of the last check only throttles; a storage that cannot be read or
// written must not keep the gate from working (the next activation checks again).
const readLastCheck = () => safeLocalStorage.get(LAST_CONFIG_CHECK_KEY);
const writeLastCheck = (at: Date) => void safeLocalStorage.set(LAST_CONFIG_CHECK_KEY, at.toISOString());

/** Runs the task once the first draw's pending work is done; returns a cancel function. */
function afterInteractions(task: () => void): () => void {
  if (typeof window.requestIdleCallback === 'function') {
    const handle = window.requestIdleCallback(task, { timeout: 1_000 });
    return () => window.cancelIdleCallback(handle);
  }
  const handle = window.setTimeout(task, 0);
  return () => window.clearTimeout(handle);
}

function isActive(): boolean {
  return document.visibilityState !== 'hidden';
}

export interface VersionGateControls {
  state: GateState;
  /** "Later", the close request, or "Update" once the download page is open. */
  dismissOptional: () => void;
  /** A forced check ignores the one-minute throttle. Resolves when the check is over. */
  check: (forced: boolean) => Promise<void>;
}

/**
 * The version gate: checks the service configuration once after the first
 * draw (forced) and whenever the window becomes visible again (throttled to
 * once a minute), one check at a time. Failures change nothing and are silent.
 */
export function useVersionGate(): VersionGateControls {
  const [state, setState] = useState<GateState>(INITIAL_GATE_STATE);
  const inProgress = useRef(false);

  const check = useCallback(async (forced: boolean) => {
    if (inProgress.current) return;
    inProgress.current = true;
    try {
      if (!forced && !isCheckDue(readLastCheck(), Date.now())) return;
      const record = await configApi.getConfig();
      writeLastCheck(new Date());
      const current = extractSemanticVersion(Config.version);
      setState((previous) => applyServiceConfig(previous, record, current));
    } catch {
      // Network, time-out or a refused answer: the screens stay as they are,
      // and since no time was stored the next activation tries again.
    } finally {
      inProgress.current = false;
    }
  }, []);

  useEffect(() => afterInteractions(() => void check(true)), [check]);

  useEffect(() => {
    let wasActive = isActive();
    const onVisibilityChange = () => {
      const active = isActive();
      if (active && !wasActive) void check(false);
      wasActive = active;
    };
    document.addEventListener('visibilitychange', onVisibilityChange);
    return () => document.removeEventListener('visibilitychange', onVisibilityChange);
  }, [check]);

  const dismissOptional = useCallback(() => {
    setState((previous) => (previous.optionalVisible ? { ...previous, optionalVisible: false } : previous));
  }, []);

  return { state, dismissOptional, check };
}
