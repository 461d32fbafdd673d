import { create } from 'zustand';

export type MaterialSort = 'date-desc' | 'date-asc' | 'title-asc' | 'title-desc';
export type ContentTypeFilter = 'all' | 'has_video' | 'has_web_link';

export interface SupportsFilters {
  searchQuery: string;
  selectedTags: string[];
  sortBy: MaterialSort;
  contentType: ContentTypeFilter;
}

const DEFAULT_FILTERS: SupportsFilters = { searchQuery: '', selectedTags: [], sortBy: 'date-desc', contentType: 'all' };

interface SupportsState extends SupportsFilters {
  setSearchQuery: (value: string) => void;
  setSelectedTags: (labels: string[]) => void;
  toggleTag: (label: string) => void;
  clearTags: () => void;
  setSortBy: (value: MaterialSort) => void;
  setContentType: (value: ContentTypeFilter) => void;
  resetFilters: () => void;
}

/** The library's filters, shared by the Materials tab and the owner's library for the whole run. */
export const useSupportsStore = create<SupportsState>((set) => ({
  ...DEFAULT_FILTERS,
  setSearchQuery: (searchQuery) => set({ searchQuery }),
  setSelectedTags: (selectedTags) => set({ selectedTags }),
  toggleTag: (label) =>
    set((state) => ({
      selectedTags: state.selectedTags.includes(label)
        ? state.selectedTags.filter((other) => other !== label)
        : [...state.selectedTags, label],
    })),
  clearTags: () => set({ selectedTags: [] }),
  setSortBy: (sortBy) => set({ sortBy }),
  setContentType: (contentType) => set({ contentType }),
  resetFilters: () => set({ ...DEFAULT_FILTERS }),
}));

export interface TagCount {
  label: string;
  count: number;
}

interface TagSelectorState {
  availableTags: TagCount[];
  selectedTags: string[];
  onSelect: (labels: string[]) => void;
  open: (input: { availableTags: TagCount[]; selectedTags: string[]; onSelect: (labels: string[]) => void }) => void;
  reset: () => void;
}

/** What `/tag-selector` works on: filled by the screen that opens it. */
export const useTagSelectorStore = create<TagSelectorState>((set) => ({
  availableTags: [],
  selectedTags: [],
  onSelect: () => undefined,
  open: (input) => set({ ...input }),
  reset: () => set({ availableTags: [], selectedTags: [], onSelect: () => undefined }),
}));

interface MaterialTagPickerState {
  selectedTagIds: number[];
  academyId: number | null;
  canCreateTags: boolean;
  onSelect: (ids: number[]) => void | Promise<void>;
  open: (input: {
    selectedTagIds: number[];
    academyId: number;
    canCreateTags: boolean;
    onSelect: (ids: number[]) => void | Promise<void>;
  }) => void;
  reset: () => void;
}

/** What `/tag-browse` works on: filled by the tag picker that opens it. */
export const useMaterialTagPickerStore = create<MaterialTagPickerState>((set) => ({
  selectedTagIds: [],
  academyId: null,
  canCreateTags: false,
  onSelect: () => undefined,
  open: (input) => set({ ...input }),
  reset: () => set({ selectedTagIds: [], academyId: null, canCreateTags: false, onSelect: () => undefined }),
}));
