import { describe, expect, it } from 'vitest';
import type { ClassRecord } from '../types';
import { classEditBody, classEditValuesOf, dateChanges, dateNotices, validateClassEdit } from './classEditRules';

const ORIGINAL = '2026-03-10T18:00:00.000Z';
const MOVED_TO = '2026-03-12T18:30:00.000Z';

const normal: ClassRecord = { id: 1, status: 'normal', original_date: ORIGINAL };
const moved: ClassRecord = { id: 2, status: 'moved', original_date: ORIGINAL, actual_date: MOVED_TO };
const canceled: ClassRecord = { id: 3, status: 'canceled', original_date: ORIGINAL };
const olderPayload: ClassRecord = { id: 4, start_time: ORIGINAL };

describe('the date field', () => {
  it.each([
    ['unchanged', normal, ORIGINAL, {}, { showOriginal: false, notifiesStudents: false }],
    // The same minute written in another zone and with seconds is no change.
    ['same minute, other spelling', normal, '2026-03-10T15:00:42-03:00', {}, { showOriginal: false, notifiesStudents: false }],
    ['moved away', normal, MOVED_TO, { actual_date: MOVED_TO, status: 'moved' }, { showOriginal: true, notifiesStudents: true }],
    ['older payloads read start_time', olderPayload, MOVED_TO, { actual_date: MOVED_TO, status: 'moved' }, { showOriginal: true, notifiesStudents: true }],
    ['a moved class left where it is', moved, MOVED_TO, {}, { showOriginal: true, notifiesStudents: false }],
    ['a moved class back to its exact minute: status only', moved, '2026-03-10T18:00:30.000Z', { status: 'normal' }, { showOriginal: true, notifiesStudents: true }],
    ['a moved class moved again', moved, '2026-03-13T09:00:00.000Z', { actual_date: '2026-03-13T09:00:00.000Z', status: 'moved' }, { showOriginal: true, notifiesStudents: true }],
    ['a minute off the original is a move', moved, '2026-03-10T18:01:00.000Z', { actual_date: '2026-03-10T18:01:00.000Z', status: 'moved' }, { showOriginal: true, notifiesStudents: true }],
    ['a canceled class keeps its date', canceled, MOVED_TO, {}, { showOriginal: true, notifiesStudents: false, locked: true }],
    ['an unreadable choice sends nothing', normal, 'soon', {}, { notifiesStudents: false }],
  ])('%s', (_name, k, chosen, sent, notices) => {
    expect(dateChanges(k, chosen)).toEqual(sent);
    expect(dateNotices(k, chosen)).toMatchObject(notices);
  });
});

describe('validateClassEdit', () => {
  it.each([
    ['empty texts are allowed', '', '', {}],
    ['spaces count as empty', '   ', '  ', {}],
    ['short title', 'BJ', 'Guard passing drills', { title: { key: 'classEdit.errors.titleTooShort', min: 3 } }],
    ['short description, trimmed', 'BJJ', '  Drills   ', { description: { key: 'classEdit.errors.descriptionTooShort', min: 10 } }],
  ])('%s', (_name, title, description, errors) => {
    expect(validateClassEdit({ title, description })).toEqual(errors);
  });
});

describe('classEditBody', () => {
  const stored: ClassRecord = {
    ...moved,
    title: 'Fundamentals',
    description: 'Closed guard basics',
    professor: { id: 9 },
    address_id: 4,
    required_materials: ['Gi'],
  };

  it('sends the stored texts for blank fields, the people, the place and the trimmed gear list', () => {
    const values = { ...classEditValuesOf(stored), title: ' ', description: 'Open guard', requiredMaterials: [' Gi ', '', 'Mouth guard'], professorId: null };
    expect(classEditBody(stored, values)).toEqual({
      title: 'Fundamentals',
      description: 'Open guard',
      professor_id: null,
      address_id: 4,
      required_materials: ['Gi', 'Mouth guard'],
    });
  });

  it('starts from the class as stored: its current date and professor', () => {
    expect(classEditValuesOf(stored)).toMatchObject({ date: MOVED_TO, professorId: 9, addressId: 4 });
  });
});
