import { create } from 'zustand';
import { StorageKeys } from '@/constants/storageKeys';
import { persistedStore } from '@/utils/persist';
import { promptKey } from './logic/promptRules';

interface RatingPromptState {
  /** "{materialId}-{classId}" for each prompt the student closed. */
  dismissedPrompts: string[];
  isHydrated: boolean;
  dismissPrompt: (materialId: number, classId: number) => void;
  hasBeenDismissed: (materialId: number, classId: number) => boolean;
  clearDismissedPrompts: () => void;
}

export const useRatingPromptStore = create<RatingPromptState>()(
  persistedStore(
    (set, get) => ({
      dismissedPrompts: [],
      isHydrated: false,
      dismissPrompt: (materialId, classId) => {
        const key = promptKey(materialId, classId);
        if (!get().dismissedPrompts.includes(key)) set({ dismissedPrompts: [...get().dismissedPrompts, key] });
      },
      hasBeenDismissed: (materialId, classId) => get().dismissedPrompts.includes(promptKey(materialId, classId)),
      clearDismissedPrompts: () => set({ dismissedPrompts: [] }),
    }),
    {
      name: StorageKeys.ratingPrompts,
      partialize: ({ dismissedPrompts }) => ({ dismissedPrompts }),
      merge: (stored, current) => {
        const list = (stored as { dismissedPrompts?: unknown } | undefined)?.dismissedPrompts;
        const dismissedPrompts = Array.isArray(list) ? list.filter((item): item is string => typeof item === 'string') : [];
        return { ...current, dismissedPrompts };
      },
    },
  ),
);
