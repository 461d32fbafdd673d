import { create } from 'zustand';

// The screen that opens /professor-selector leaves its callback here.
interface ProfessorSelectorState {
  onSelect: ((professorId: number | null) => void) | null;
  setOnSelect: (onSelect: ((professorId: number | null) => void) | null) => void;
}

export const useProfessorSelectorStore = create<ProfessorSelectorState>((set) => ({
  onSelect: null,
  setOnSelect: (onSelect) => set({ onSelect }),
}));
