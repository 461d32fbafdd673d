import type { Occurrence } from '@/features/recurrence/types';
import type { Stage } from '@/features/stages/types';
import type { AgendaClass, AgendaCompetition } from '../types';
import type { CalendarEvent } from './eventDates';
import { eventKind, monthMarkKind } from './eventKind';
import { filterBySubscription } from './subscriptionFilter';
import { effectiveViewMode } from './viewMode';

const PARIS = 'Europe/Paris';
const NOW = new Date('2026-03-10T12:00:00Z');
const ME = 21;
const klass = (fields: Partial<AgendaClass> = {}): AgendaClass => ({ id: 1, isJoined: true, original_date: '2026-03-11T18:00:00Z', ...fields });
const occurrence = (rule: Partial<Occurrence['recurrence_rule']> = {}): Occurrence => ({
  occurrenceKey: 'rule_3_2026-03-11',
  recurrence_rule_id: 3,
  title: 'Gi',
  start_date: '2026-03-11T18:00:00Z',
  end_date: '2026-03-11T19:00:00Z',
  duration_min: 60,
  isJoined: false,
  recurrence_rule: { id: 3, frequency: 'weekly', interval: 1, start_date: '2026-01-07T18:00:00Z', ...rule },
});
const competition: AgendaCompetition = { id: 4, name: 'Open de Lyon', date: '2026-03-14' };
const stage = { id: 6, dates: [], title: 'Stage' } as unknown as Stage;

describe('eventKind and the month mark', () => {
  it.each<[string, CalendarEvent, string, string]>([
    ['competition ahead', competition, 'competition', 'competition'],
    ['competition over', { ...competition, date: '2026-03-01' }, 'competition_past', 'competition_past'],
    ['canceled before anything else', klass({ status: 'canceled', professor_id: ME }), 'canceled', 'canceled'],
    ['past before the role; the month keeps the role colour', klass({ original_date: '2026-03-09T18:00:00Z', professor_id: ME }), 'past', 'own'],
    ['professor of the class', klass({ professor_id: ME }), 'professor', 'own'],
    ['assistant of the class', klass({ assistants: [{ id: ME }] }), 'assistant', 'own'],
    ['enrolled', klass({ is_enrolled: true, enrollment_status: 'booked' }), 'enrolled', 'own'],
    ['enrolment canceled', klass({ is_enrolled: true, enrollment_status: 'canceled' }), 'default', 'default'],
    ["professor of the occurrence's rule", occurrence({ professor_id: ME }), 'professor', 'own'],
    ["assistant of the occurrence's rule", occurrence({ assistant_ids: [ME] }), 'assistant', 'own'],
    ['anyone else', occurrence(), 'default', 'default'],
  ])('%s', (_name, event, kind, mark) => {
    expect(eventKind(event, ME, PARIS, NOW)).toBe(kind);
    expect(monthMarkKind(event, ME, PARIS, NOW)).toBe(mark);
  });
});

describe('filterBySubscription', () => {
  const events: [string, CalendarEvent][] = [
    ['free class', klass({ id: 1 })],
    ['class of a subscribed rule', klass({ id: 2, need_subscription: true, recurrence_rule_id: 3 })],
    ['class of another rule', klass({ id: 3, need_subscription: true, recurrence_rule_id: 9 })],
    ['one-off class needing a subscription', klass({ id: 4, need_subscription: true })],
    ['free occurrence', occurrence({ id: 9 })],
    ['occurrence of a subscribed rule', occurrence({ need_subscription: true })],
    ['competition', competition],
    ['workshop', stage],
  ];
  const kept = (rules: number[]) =>
    filterBySubscription(events.map(([, e]) => e), new Set(rules)).map((e) => events.find(([, x]) => x === e)![0]);

  it('keeps what needs no subscription, subscribed rules, competitions and workshops', () => {
    expect(kept([3])).toEqual([
      'free class',
      'class of a subscribed rule',
      'free occurrence',
      'occurrence of a subscribed rule',
      'competition',
      'workshop',
    ]);
  });

  it('with no subscription only what needs none stays', () => {
    expect(kept([])).toEqual(['free class', 'free occurrence', 'competition', 'workshop']);
  });
});

describe('effectiveViewMode', () => {
  it.each([
    ['owner who never chose', { isOwner: true, isProfessor: false, hasSetHomeViewMode: false, homeViewMode: 'day' }, 'week'],
    ['professor who never chose', { isOwner: false, isProfessor: true, hasSetHomeViewMode: false, homeViewMode: 'day' }, 'week'],
    ['professor who chose the month', { isOwner: false, isProfessor: true, hasSetHomeViewMode: true, homeViewMode: 'month' }, 'month'],
    ['student, default', { isOwner: false, isProfessor: false, hasSetHomeViewMode: false, homeViewMode: 'day' }, 'day'],
    ['student who chose the week', { isOwner: false, isProfessor: false, hasSetHomeViewMode: true, homeViewMode: 'week' }, 'week'],
  ] as const)('%s', (_name, input, mode) => {
    expect(effectiveViewMode(input)).toBe(mode);
  });
});
