import { useRatingPromptStore } from './promptStore';

describe('useRatingPromptStore', () => {
  it('stores each dismissal once under its storage key and clears them', () => {
    const store = useRatingPromptStore.getState();
    store.clearDismissedPrompts();
    store.dismissPrompt(3, 7);
    store.dismissPrompt(3, 7);
    expect(useRatingPromptStore.getState().dismissedPrompts).toEqual(['3-7']);
    expect(useRatingPromptStore.getState().hasBeenDismissed(3, 7)).toBe(true);
    expect(useRatingPromptStore.getState().hasBeenDismissed(7, 3)).toBe(false);
    expect(JSON.parse(window.localStorage.getItem('matwise-rating-prompts')!).state).toEqual({ dismissedPrompts: ['3-7'] });
    useRatingPromptStore.getState().clearDismissedPrompts();
    expect(useRatingPromptStore.getState().dismissedPrompts).toEqual([]);
  });
});
