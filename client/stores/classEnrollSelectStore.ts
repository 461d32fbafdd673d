import { create } from 'zustand';
import { DEFAULT_USER_FILTERS, type UserFilters } from '@/features/members/filters';

// The enrolment picker's choices outlive its trip to the member filters, which
// replaces it on screen for a moment.
interface ClassEnrollSelectState {
  classId: number | null;
  search: string;
  filters: UserFilters;
  selected: number[];
  /** Set while the filters are open, so the picker picks up where it was. */
  returning: boolean;
  start: (classId: number) => void;
  setSearch: (search: string) => void;
  setFilters: (filters: UserFilters) => void;
  toggle: (userId: number) => void;
  setReturning: (returning: boolean) => void;
}

export const useClassEnrollSelectStore = create<ClassEnrollSelectState>((set, get) => ({
  classId: null,
  search: '',
  filters: DEFAULT_USER_FILTERS,
  selected: [],
  returning: false,
  start: (classId) => {
    if (get().returning && get().classId === classId) set({ returning: false });
    else set({ classId, search: '', filters: DEFAULT_USER_FILTERS, selected: [], returning: false });
  },
  setSearch: (search) => set({ search }),
  setFilters: (filters) => set({ filters }),
  toggle: (userId) =>
    set(({ selected }) => ({ selected: selected.includes(userId) ? selected.filter((id) => id !== userId) : [...selected, userId] })),
  setReturning: (returning) => set({ returning }),
}));
