import { describe, expect, it } from 'vitest';
import type { ClassRecord } from '../types';
import { cardFacts } from './cardFacts';

const ME = 42;
const base: ClassRecord = { id: 9, start_time: new Date(2026, 2, 10, 19, 0).toISOString() };

describe('what a class card shows', () => {
  it.each<{ name: string; k: Partial<ClassRecord>; expected: Partial<ReturnType<typeof cardFacts>> }>([
    { name: 'a blank title falls back to the number', k: { title: '  ' }, expected: { title: null } },
    { name: 'a canceled class says canceled even after a move', k: { status: 'canceled', actual_date: base.start_time }, expected: { badge: 'canceled' } },
    { name: 'a new date alone marks the class moved', k: { actual_date: base.start_time }, expected: { badge: 'moved' } },
    { name: 'a canceled enrolment is no enrolment', k: { is_enrolled: true, enrollment_status: 'canceled' }, expected: { enrolled: false } },
    { name: 'without the flag, being among the students is enrolment', k: { students: [{ id: ME }] }, expected: { enrolled: true } },
    { name: 'the flag wins over the student list', k: { is_enrolled: false, students: [{ id: ME }] }, expected: { enrolled: false } },
    { name: 'full at capacity', k: { max_capacity: 2, participants_count: 2 }, expected: { full: true, participants: 2, capacity: 2 } },
    { name: 'older payloads name the professor in a list', k: { professors: [{ id: 3, first_name: 'Rita', last_name: 'Gomes' }] }, expected: { professor: 'Rita Gomes' } },
    { name: 'no professor', k: {}, expected: { professor: null } },
  ])('$name', ({ k, expected }) => {
    expect(cardFacts({ ...base, ...k }, ME)).toMatchObject(expected);
  });

  it('lasts an hour when the class gives no duration', () => {
    const facts = cardFacts(base, ME);
    expect(facts.end!.getTime() - facts.start!.getTime()).toBe(60 * 60_000);
    expect(cardFacts({ ...base, duration_min: 90 }, ME).end!.getTime() - facts.start!.getTime()).toBe(90 * 60_000);
  });
});
