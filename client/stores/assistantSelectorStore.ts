import { create } from 'zustand';

// A screen that opens /add-assistant without a class (it only wants ids back)
// leaves its callback here.
interface AssistantSelectorState {
  onSelect: ((userIds: number[]) => void) | null;
  setOnSelect: (onSelect: ((userIds: number[]) => void) | null) => void;
}

export const useAssistantSelectorStore = create<AssistantSelectorState>((set) => ({
  onSelect: null,
  setOnSelect: (onSelect) => set({ onSelect }),
}));
