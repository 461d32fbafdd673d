import { create } from 'zustand';

export type ToastType = 'success' | 'error' | 'info';

export const TOAST_DURATIONS: Record<ToastType, number> = { success: 3000, error: 4000, info: 3000 };

export interface ToastOptions {
  type: ToastType;
  title?: string;
  message?: string;
  /** Milliseconds on screen; by default the type's duration. */
  duration?: number;
}

export interface ToastEntry {
  id: number;
  type: ToastType;
  title?: string;
  message?: string;
  duration: number;
}

interface ToastState {
  toasts: ToastEntry[];
  show: (options: ToastOptions) => number;
  hide: (id: number) => void;
  clear: () => void;
}

let nextId = 1;
const timers = new Map<number, ReturnType<typeof setTimeout>>();

export const useToastStore = create<ToastState>((set, get) => ({
  toasts: [],
  show: ({ type, title, message, duration }) => {
    const id = nextId++;
    const entry: ToastEntry = { id, type, title, message, duration: duration ?? TOAST_DURATIONS[type] };
    set({ toasts: [...get().toasts, entry] });
    timers.set(id, setTimeout(() => get().hide(id), entry.duration));
    return id;
  },
  hide: (id) => {
    clearTimeout(timers.get(id));
    timers.delete(id);
    set({ toasts: get().toasts.filter((toast) => toast.id !== id) });
  },
  clear: () => {
    timers.forEach((timer) => clearTimeout(timer));
    timers.clear();
    set({ toasts: [] });
  },
}));

/** Callable from anywhere, also outside React (services, stores). */
export const Toast = {
  show: (options: ToastOptions) => useToastStore.getState().show(options),
  hide: (id: number) => useToastStore.getState().hide(id),
};
