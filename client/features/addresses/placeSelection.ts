// Hands a choice back from a picker screen to the screen that opened it. The
// opener registers its callback, then navigates to the picker.
import type { Address } from '@/features/academies/addressTypes';
import type { PlaceSuggestion } from './places';

function handoff<T>() {
  let callback: ((value: T) => void) | null = null;
  return {
    register: (next: (value: T) => void) => {
      callback = next;
    },
    /** Calls the registered callback once. */
    deliver: (value: T) => {
      const current = callback;
      callback = null;
      current?.(value);
    },
  };
}

export const placeSelection = handoff<PlaceSuggestion>();
export const addressSelection = handoff<Address | null>();
