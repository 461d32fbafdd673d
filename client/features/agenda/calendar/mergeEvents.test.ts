import type { ClassRecord } from '@/features/classes/types';
import type { Occurrence } from '@/features/recurrence/types';
import { mergeOccurrencesWithClasses } from './mergeEvents';

const PARIS = 'Europe/Paris';
const rule = { id: 7, frequency: 'weekly', interval: 1, start_date: '2026-01-05T18:00:00Z', address_id: 4 };
const occ = (start: string, ruleId = 7, title = 'Gi adultes'): Occurrence => ({
  occurrenceKey: `rule_${ruleId}_${start.slice(0, 10)}`,
  recurrence_rule_id: ruleId,
  title,
  start_date: start,
  end_date: new Date(new Date(start).getTime() + 3_600_000).toISOString(),
  duration_min: 60,
  academy_id: 1,
  isJoined: false,
  recurrence_rule: { ...rule, id: ruleId },
});
const cls = (id: number, fields: Partial<ClassRecord>): ClassRecord => ({ id, academy_id: 1, title: 'Gi adultes', ...fields });
const summary = (events: ReturnType<typeof mergeOccurrencesWithClasses>) =>
  events.map((e) => ('occurrenceKey' in e ? `occ ${e.start_date}` : `class ${e.id}`));

describe('mergeOccurrencesWithClasses', () => {
  it('puts the stored class in its slot with the rule place and the corrected times', () => {
    const merged = mergeOccurrencesWithClasses(
      [occ('2026-03-09T18:00:00Z'), occ('2026-03-16T18:00:00Z')],
      [cls(1, { recurrence_rule_id: 7, original_date: '2026-03-09T17:00:00Z' })],
      PARIS,
    );
    expect(summary(merged)).toEqual(['class 1', 'occ 2026-03-16T18:00:00Z']);
    expect(merged[0]).toMatchObject({ isJoined: true, _ruleAddressId: 4, _dstCorrectedStartDate: '2026-03-09T18:00:00Z' });
  });

  it('a moved class takes its occurrence slot but keeps its own dates', () => {
    const merged = mergeOccurrencesWithClasses(
      [occ('2026-03-09T18:00:00Z')],
      [cls(1, { recurrence_rule_id: 7, status: 'moved', original_date: '2026-03-09T18:00:00Z', actual_date: '2026-03-09T08:00:00Z' })],
      PARIS,
    );
    expect(summary(merged)).toEqual(['class 1']);
    expect(merged[0]).not.toHaveProperty('_dstCorrectedStartDate');
  });

  it('matches a rule class on its Paris day, not the UTC date of its text', () => {
    // 00:30 Paris on the 10th is the 9th in UTC.
    const merged = mergeOccurrencesWithClasses(
      [occ('2026-03-09T23:30:00Z')],
      [cls(1, { recurrence_rule_id: 7, original_date: '2026-03-09T23:30:00Z' })],
      PARIS,
    );
    expect(summary(merged)).toEqual(['class 1']);
  });

  it.each([
    ['same title in other case, same minute', 'GI ADULTES', '2026-03-09T18:00:00Z', 1, ['class 9']],
    ['another title', 'No-gi', '2026-03-09T18:00:00Z', 1, ['occ 2026-03-09T18:00:00Z', 'class 9']],
    ['another minute', 'Gi adultes', '2026-03-09T18:01:00Z', 1, ['occ 2026-03-09T18:00:00Z', 'class 9']],
    ['another academy', 'Gi adultes', '2026-03-09T18:00:00Z', 2, ['occ 2026-03-09T18:00:00Z', 'class 9']],
  ])('a one-off class replaces the occurrence: %s', (_name, title, date, academy, expected) => {
    const merged = mergeOccurrencesWithClasses([occ('2026-03-09T18:00:00Z')], [cls(9, { title, original_date: date, academy_id: academy })], PARIS);
    expect(summary(merged)).toEqual(expected);
  });

  it('keeps stored classes whose session was not expanded, in start order', () => {
    const merged = mergeOccurrencesWithClasses(
      [occ('2026-03-09T18:00:00Z')],
      [cls(2, { recurrence_rule_id: 8, original_date: '2026-03-09T10:00:00Z' }), cls(3, { title: 'Open mat', original_date: '2026-03-09T12:00:00Z' })],
      PARIS,
    );
    expect(summary(merged)).toEqual(['class 2', 'class 3', 'occ 2026-03-09T18:00:00Z']);
  });

  it('collapses one rule on one day to a single event, the stored class winning', () => {
    const merged = mergeOccurrencesWithClasses(
      // Two sessions of rule 7 the same day; the class was stored for another day but moved onto this one.
      [occ('2026-03-09T18:00:00Z'), occ('2026-03-09T20:00:00Z')],
      [cls(5, { recurrence_rule_id: 7, status: 'moved', original_date: '2026-03-02T18:00:00Z', actual_date: '2026-03-09T19:00:00Z' })],
      PARIS,
    );
    expect(summary(merged)).toEqual(['class 5']);
  });
});
