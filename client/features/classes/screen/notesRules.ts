import type { ClassNote } from '../types';

export const NOTE_MAX_LENGTH = 500;

/** The author edits and deletes his note; so does whoever may edit any note. */
export const mayChangeNote = (note: ClassNote, userId: number | null, canEditAnyNote: boolean) =>
  canEditAnyNote || (userId !== null && note.createdById === userId);

/** "Add a note" while there is none, or while the user has none of his own. */
export const mayAddNote = (notes: ClassNote[], userId: number | null) =>
  notes.length === 0 || !notes.some((note) => note.createdById === userId);

/** A new note needs some text; an existing one needs a change. */
export function maySave(draft: string, stored: string | null): boolean {
  if (stored === null) return draft.trim() !== '';
  return draft !== stored;
}

/** Saving an existing note emptied is its deletion. */
export const savingDeletes = (draft: string, stored: string | null) => stored !== null && draft.trim() === '';
