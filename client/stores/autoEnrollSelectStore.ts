import { create } from 'zustand';
import { DEFAULT_USER_FILTERS, type UserFilters } from '@/features/members/filters';

// The automatic-enrolment picker's choices outlive its trip to the member
// filters, which replaces it on screen for a moment.
interface AutoEnrollSelectState {
  ruleId: number | null;
  search: string;
  filters: UserFilters;
  /** Null until the rule's current list is in: the selection starts from it. */
  selected: number[] | null;
  returning: boolean;
  start: (ruleId: number) => void;
  setSearch: (search: string) => void;
  setFilters: (filters: UserFilters) => void;
  setSelected: (selected: number[]) => void;
  toggle: (userId: number) => void;
  setReturning: (returning: boolean) => void;
}

export const useAutoEnrollSelectStore = create<AutoEnrollSelectState>((set, get) => ({
  ruleId: null,
  search: '',
  filters: DEFAULT_USER_FILTERS,
  selected: null,
  returning: false,
  start: (ruleId) => {
    if (get().returning && get().ruleId === ruleId) set({ returning: false });
    else set({ ruleId, search: '', filters: DEFAULT_USER_FILTERS, selected: null, returning: false });
  },
  setSearch: (search) => set({ search }),
  setFilters: (filters) => set({ filters }),
  setSelected: (selected) => set({ selected }),
  toggle: (userId) =>
    set(({ selected }) => {
      const now = selected ?? [];
      return { selected: now.includes(userId) ? now.filter((id) => id !== userId) : [...now, userId] };
    }),
  setReturning: (returning) => set({ returning }),
}));
