import { create } from 'zustand';
import { normaliseAlertButtons, type AlertButton } from './alertRules';

export interface AlertRequest {
  title?: string;
  message?: string;
  buttons: AlertButton[];
}

interface AlertState {
  current: AlertRequest | null;
  show: (request: AlertRequest) => boolean;
  dismiss: () => void;
}

export const useAlertStore = create<AlertState>((set, get) => ({
  current: null,
  // One dialog at a time: a second request while one is open is dropped, not queued.
  show: (request) => {
    if (get().current) return false;
    set({ current: request });
    return true;
  },
  dismiss: () => set({ current: null }),
}));

export const Alert = {
  alert(title?: string, message?: string, buttons?: AlertButton[]): void {
    useAlertStore.getState().show({ title: title || undefined, message: message || undefined, buttons: normaliseAlertButtons(buttons) });
  },
};

export type { AlertButton };
