// The rules of the address list a form edits before anything is saved.
import type { PlaceSuggestion } from './places';

export interface AddressDraft {
  key: string;
  name: string;
  description: string;
  is_primary: boolean;
  place: PlaceSuggestion | null;
}

export interface AddressBounds {
  min: number;
  max: number;
}

export const DEFAULT_BOUNDS: AddressBounds = { min: 1, max: 10 };

let nextKey = 0;

export function newDraft(list: readonly AddressDraft[]): AddressDraft {
  nextKey += 1;
  return { key: `address-${nextKey}`, name: '', description: '', is_primary: list.length === 0, place: null };
}

export function addDraft(list: readonly AddressDraft[], { max }: AddressBounds): AddressDraft[] {
  return list.length >= max ? [...list] : [...list, newDraft(list)];
}

export function makePrimary(list: readonly AddressDraft[], key: string): AddressDraft[] {
  return list.map((draft) => ({ ...draft, is_primary: draft.key === key }));
}

export function canRemove(list: readonly AddressDraft[], { min }: AddressBounds): boolean {
  return list.length > min;
}

export function removeDraft(list: readonly AddressDraft[], key: string, bounds: AddressBounds): AddressDraft[] {
  if (!canRemove(list, bounds)) return [...list];
  const removed = list.find((draft) => draft.key === key);
  const rest = list.filter((draft) => draft.key !== key);
  if (removed?.is_primary && rest.length > 0) return rest.map((draft, index) => ({ ...draft, is_primary: index === 0 }));
  return rest;
}

export const hasPrimary = (list: readonly AddressDraft[]) => list.some((draft) => draft.is_primary);

export type AddressListError = { key: string; field: 'name' | 'place' | 'primary' } | { key: null; field: 'none' };

/** Every problem of the list at once, each tied to the entry it is shown on. */
export function addressListErrors(list: readonly AddressDraft[]): AddressListError[] {
  if (list.length === 0) return [{ key: null, field: 'none' }];
  const errors: AddressListError[] = [];
  for (const draft of list) {
    if (!draft.name.trim()) errors.push({ key: draft.key, field: 'name' });
    if (!draft.place) errors.push({ key: draft.key, field: 'place' });
  }
  if (!hasPrimary(list)) errors.push({ key: list[0].key, field: 'primary' });
  return errors;
}
