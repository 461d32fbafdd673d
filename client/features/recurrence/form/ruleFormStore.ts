import { create } from 'zustand';
import type { RuleFormValues } from './ruleFormRules';

// The editor is replaced on screen while the professor or assistant picker
// is open; its values wait here and the pickers' answers land here too.
interface RuleFormState {
  /** Which rule the values belong to ("new", or the rule id). */
  key: string | null;
  values: RuleFormValues | null;
  /** Set when a picker opens, so the editor comes back as it was left. */
  away: boolean;
  open: (key: string, initial: () => RuleFormValues) => void;
  /** A picker's answer, given while the editor is away. */
  set: <F extends keyof RuleFormValues>(field: F, value: RuleFormValues[F]) => void;
  /** The user's own change in the editor: it is back, so closing it now forgets the values. */
  edit: <F extends keyof RuleFormValues>(field: F, value: RuleFormValues[F]) => void;
  leave: () => void;
  clear: () => void;
}

export const useRuleFormStore = create<RuleFormState>((set, get) => ({
  key: null,
  values: null,
  away: false,
  open: (key, initial) => {
    const state = get();
    // Opening twice in a row (a remount) must not lose a picker's answer, so
    // `away` stays set until the user changes something or the editor closes.
    if (state.away && state.key === key && state.values) return;
    set({ key, values: initial(), away: false });
  },
  set: (field, value) => set(({ values }) => (values ? { values: { ...values, [field]: value } } : {})),
  edit: (field, value) => set(({ values }) => (values ? { values: { ...values, [field]: value }, away: false } : {})),
  leave: () => set({ away: true }),
  clear: () => set({ key: null, values: null, away: false }),
}));
