import type { ClassNote } from '../types';
import { mayAddNote, mayChangeNote, maySave, savingDeletes } from './notesRules';

const note = (id: number, createdById: number, notes = 'Travail des gardes'): ClassNote => ({ id, createdById, notes });

describe('class notes', () => {
  it.each([
    ['its author', 3, false, true],
    ['someone else', 4, false, false],
    ['someone who may edit any note', 4, true, true],
    ['nobody signed in', null, false, false],
  ])('%s may change a note: %s', (_name, userId, any, expected) => {
    expect(mayChangeNote(note(1, 3), userId as number | null, any as boolean)).toBe(expected);
  });

  it.each([
    ['no notes at all', [], 3, true],
    ['only other people\'s notes', [note(1, 4)], 3, true],
    ['one of his own already', [note(1, 4), note(2, 3)], 3, false],
  ])('"Add a note" with %s: %s', (_name, notes, userId, expected) => {
    expect(mayAddNote(notes as ClassNote[], userId as number)).toBe(expected);
  });

  it.each([
    ['a new note with text', 'Bonne séance', null, true, false],
    ['a new note of blanks', '   ', null, false, false],
    ['an existing note unchanged', 'Texte', 'Texte', false, false],
    ['an existing note changed', 'Texte revu', 'Texte', true, false],
    ['an existing note emptied', '  ', 'Texte', true, true],
  ])('%s: may save %s, deletes %s', (_name, draft, stored, save, deletes) => {
    expect(maySave(draft as string, stored as string | null)).toBe(save);
    expect(savingDeletes(draft as string, stored as string | null)).toBe(deletes);
  });
});
