import { create } from 'zustand';
import { DEFAULT_USER_FILTERS, type UserFilters } from '@/features/members/filters';

// The member filter screen works for whoever opened it: the caller leaves its
// filters and callback here, then opens /user-filters.
interface UserFiltersState {
  filters: UserFilters;
  onSelect: ((filters: UserFilters) => void) | null;
  hideStatusFilter: boolean;
  setFilters: (filters: UserFilters) => void;
  setOnSelect: (onSelect: ((filters: UserFilters) => void) | null) => void;
  setHideStatusFilter: (hide: boolean) => void;
}

export const useUserFiltersStore = create<UserFiltersState>((set) => ({
  filters: DEFAULT_USER_FILTERS,
  onSelect: null,
  hideStatusFilter: false,
  setFilters: (filters) => set({ filters }),
  setOnSelect: (onSelect) => set({ onSelect }),
  setHideStatusFilter: (hideStatusFilter) => set({ hideStatusFilter }),
}));
