import type { Occurrence } from '@/features/recurrence/types';
import type { Stage } from '@/features/stages/types';
import type { AgendaEvent } from '../types';
import { eventPath } from './eventLinks';

const occurrence: Occurrence = {
  occurrenceKey: 'rule_3_2026-03-11',
  recurrence_rule_id: 3,
  title: 'Gi & No-gi',
  description: 'Tous niveaux',
  start_date: '2026-03-11T18:00:00.000Z',
  end_date: '2026-03-11T19:30:00.000Z',
  duration_min: 90,
  academy_id: 2,
  isJoined: false,
  recurrence_rule: { id: 3, frequency: 'weekly', interval: 1, start_date: '2026-01-07T18:00:00Z' },
};

describe('eventPath', () => {
  it.each<[string, AgendaEvent, string | null]>([
    ['a stored class opens by id in its academy', { id: 812, academy_id: 2, isJoined: true }, '/course-modal?id=812&academyId=2'],
    ['a class without academy takes the active one', { id: 812, isJoined: true }, '/course-modal?id=812&academyId=5'],
    ['a workshop opens its own screen', { id: 9, dates: [] } as unknown as Stage, '/stage-modal?id=9'],
    ['a competition has no screen yet', { id: 4, name: 'Open', date: '2026-03-14' }, null],
  ])('%s', (_name, event, path) => {
    expect(eventPath(event, 5)).toBe(path);
  });

  it('an occurrence carries what the class screen needs to store it', () => {
    const url = new URL(eventPath(occurrence, 5)!, 'http://x');
    expect(url.pathname).toBe('/course-modal');
    expect(Object.fromEntries(url.searchParams)).toEqual({
      recurrenceRuleId: '3',
      academyId: '2',
      date: '2026-03-11T18:00:00.000Z',
      title: 'Gi & No-gi',
      description: 'Tous niveaux',
      duration_min: '90',
      start_date: '2026-03-11T18:00:00.000Z',
      end_date: '2026-03-11T19:30:00.000Z',
    });
  });
});
