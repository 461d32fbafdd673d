import { create } from 'zustand';
import { dayOf, defaultFilters, type ClassSort, type OwnerClassFilters } from './classListRules';

export type ClassViewMode = 'list' | 'calendar';

interface OwnerClassesState {
  filters: OwnerClassFilters;
  selectedRuleId: number | null;
  showFilters: boolean;
  sortBy: ClassSort;
  viewMode: ClassViewMode;
  setFilters: (changes: Partial<OwnerClassFilters>) => void;
  resetFilters: () => void;
  /** From today on, no end. */
  resetDateFilters: () => void;
  setSelectedRule: (ruleId: number | null) => void;
  toggleFilters: () => void;
  setShowFilters: (show: boolean) => void;
  setSortBy: (sortBy: ClassSort) => void;
  setViewMode: (viewMode: ClassViewMode) => void;
}

// Kept for the session only: the owner comes back to the list he left, and a
// new run starts again from today.
export const useOwnerClassesStore = create<OwnerClassesState>((set) => ({
  filters: defaultFilters(),
  selectedRuleId: null,
  showFilters: false,
  sortBy: 'date-asc',
  viewMode: 'list',
  setFilters: (changes) => set((state) => ({ filters: { ...state.filters, ...changes } })),
  resetFilters: () => set({ filters: defaultFilters() }),
  resetDateFilters: () => set((state) => ({ filters: { ...state.filters, startDate: dayOf(new Date()), endDate: null } })),
  setSelectedRule: (selectedRuleId) => set({ selectedRuleId }),
  toggleFilters: () => set((state) => ({ showFilters: !state.showFilters })),
  setShowFilters: (showFilters) => set({ showFilters }),
  setSortBy: (sortBy) => set({ sortBy }),
  setViewMode: (viewMode) => set({ viewMode }),
}));
