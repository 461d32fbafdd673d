import { describe, expect, it } from 'vitest';
import { classEnrollmentState, occurrenceEnrollmentState } from './enrollmentState';
import type { ClassRecord } from './types';

const now = new Date('2026-03-10T12:00:00.000Z');
const base: ClassRecord = {
  id: 1,
  original_date: '2026-03-11T18:00:00.000Z',
  duration_min: 60,
  professor_id: 7,
  assistants: [{ id: 8 }],
  students: [{ id: 9 }, { id: 10 }],
  participants_count: 2,
};

describe('classEnrollmentState', () => {
  it.each<[string, Partial<ClassRecord>, number | null, boolean, string]>([
    ['nobody signed in', {}, null, false, 'not_authenticated'],
    ['ended an hour after its start', { original_date: '2026-03-10T10:30:00.000Z' }, 9, false, 'past'],
    ['moved to a later day is not past', { original_date: '2026-03-01T10:00:00.000Z', actual_date: '2026-03-12T10:00:00.000Z' }, 9, false, 'enrolled_as_student'],
    ['its professor', {}, 7, false, 'enrolled_as_professor'],
    ['a professor also enrolled stays the professor', { is_enrolled: true, enrollment_status: 'booked' }, 7, false, 'enrolled_as_professor'],
    ['an assistant', {}, 8, false, 'enrolled_as_assistant'],
    ['a booked student', { is_enrolled: true, enrollment_status: 'booked' }, 9, false, 'enrolled_as_student'],
    ['a canceled enrolment may join again', { is_enrolled: true, enrollment_status: 'canceled' }, 9, false, 'can_enroll'],
    ['attended', { is_enrolled: true, enrollment_status: 'attended' }, 9, false, 'enrolled_attended'],
    ['a canceled class', { status: 'canceled' }, 11, false, 'canceled'],
    ['full shows in lists', { max_capacity: 2 }, 11, true, 'full'],
    ['full is not a state on the class screen', { max_capacity: 2 }, 11, false, 'can_enroll'],
    ['anyone else', {}, 11, true, 'can_enroll'],
  ])('%s', (_name, changes, userId, inList, expected) => {
    expect(classEnrollmentState({ ...base, ...changes, is_enrolled: changes.is_enrolled ?? userId === 9 }, { userId, now, inList })).toBe(expected);
  });
});

describe('occurrenceEnrollmentState', () => {
  const o = { start: new Date('2026-03-11T18:00:00.000Z'), durationMin: 60, professorId: 7, assistantIds: [8] };
  it.each<[string, number | null, Date, string]>([
    ['nobody signed in', null, now, 'not_authenticated'],
    ['ended', 11, new Date('2026-03-12T00:00:00.000Z'), 'past'],
    ["the rule's professor", 7, now, 'enrolled_as_professor'],
    ["one of the rule's assistants", 8, now, 'enrolled_as_assistant'],
    ['anyone else', 11, now, 'can_enroll'],
  ])('%s', (_name, userId, at, expected) => {
    expect(occurrenceEnrollmentState(o, { userId, now: at })).toBe(expected);
  });
});
