import { useState } from 'react';
import { create } from 'zustand';
import type { MaterialFormValues } from './materialFormRules';

// The form is a modal; the tag browser it opens is another, which replaces it
// on screen. What was typed waits here and comes back with the form.
interface DraftState {
  key: string | null;
  values: MaterialFormValues | null;
  /** Set while the form is away on a picker: its next mount resumes. */
  resume: boolean;
  start: (key: string, values: MaterialFormValues) => void;
  update: (values: Partial<MaterialFormValues>) => void;
  away: () => void;
}

export const useMaterialDraftStore = create<DraftState>((set) => ({
  key: null,
  values: null,
  resume: false,
  start: (key, values) => set({ key, values, resume: false }),
  update: (values) => set((state) => (state.values ? { values: { ...state.values, ...values } } : {})),
  away: () => set({ resume: true }),
}));

/** The draft for `key`: resumed after a picker, else started from `initial`. */
export function useMaterialDraft(key: string, initial: MaterialFormValues): MaterialFormValues {
  useState(() => {
    const state = useMaterialDraftStore.getState();
    if (!(state.resume && state.key === key && state.values)) state.start(key, initial);
    else useMaterialDraftStore.setState({ resume: false });
    return null;
  });
  return useMaterialDraftStore((state) => (state.key === key && state.values ? state.values : initial));
}
