import type { AgendaClass } from '../types';
import { continuationOf } from './eventDates';
import { dayColumnWidth, eventGeometry, layoutEvents, titleSize, visibleHours } from './weekLayout';

const PARIS = 'Europe/Paris';
// March 2026, Paris is UTC+1: "10:00" below is 09:00Z.
const at = (hhmm: string, minutes: number, id = 1): AgendaClass => {
  const [h, m] = hhmm.split(':').map(Number);
  const start = new Date(Date.UTC(2026, 2, 10, h! - 1, m!));
  return { id, isJoined: true, original_date: start.toISOString(), duration_min: minutes };
};

describe('visibleHours', () => {
  it.each([
    ['no events', [], 6, 22],
    ['one class 10:00-11:00, widened evenly to six hours', [at('10:00', 60)], 8, 14],
    ['an end with minutes counts as the next hour', [at('07:00', 60), at('18:00', 30)], 6, 20],
    ['early morning stays within the day', [at('00:30', 60)], 0, 6],
    ['a class across midnight reaches the end of the day', [at('23:00', 120)], 18, 24],
    ['a continuation starts at midnight', [continuationOf(at('23:00', 120))], 0, 6],
  ])('%s', (_name, events, first, last) => {
    expect(visibleHours(events, PARIS)).toEqual({ first, last });
  });
});

describe('layoutEvents', () => {
  const columnsOf = (events: AgendaClass[]) =>
    layoutEvents(events, PARIS).map((p) => `${p.event.id}:${p.column}/${p.columns}`);

  it.each([
    ['apart', [at('10:00', 60, 1), at('12:00', 60, 2)], ['1:0/1', '2:0/1']],
    ['touching ends do not overlap', [at('10:00', 60, 1), at('11:00', 60, 2)], ['1:0/1', '2:0/1']],
    ['overlapping share the cluster count', [at('10:00', 120, 1), at('10:30', 30, 2), at('11:00', 30, 3)], ['1:0/2', '2:1/2', '3:1/2']],
    ['a freed column is reused', [at('10:00', 60, 1), at('10:15', 120, 2), at('10:30', 30, 3), at('11:00', 30, 4)], ['1:0/3', '2:1/3', '3:2/3', '4:0/3']],
    ['sorted by start first', [at('12:00', 60, 2), at('10:00', 60, 1)], ['1:0/1', '2:0/1']],
  ])('%s', (_name, events, expected) => {
    expect(columnsOf(events)).toEqual(expected);
  });
});

describe('eventGeometry', () => {
  const hours = { first: 8, last: 24 };
  it.each([
    ['10:30-12:00', at('10:30', 90), 200, 120, true],
    ['short blocks keep a minimum height without details', at('10:00', 15), 160, 30, false],
    ['a late class is clipped to the last hour', at('23:00', 120), 1200, 80, true],
  ])('%s', (_name, event, top, height, detailed) => {
    expect(eventGeometry(event, hours, PARIS)).toEqual({ top, height, detailed });
  });

  it('a continuation starts at the top of a day opened at midnight', () => {
    expect(eventGeometry(continuationOf(at('23:00', 120)), { first: 0, last: 6 }, PARIS)).toEqual({ top: 0, height: 80, detailed: true });
  });
});

describe('column size', () => {
  it.each([
    [1280, 244, 1, false, (1280 - 244 - 50) / 7],
    [375, 0, 1, false, 130],
    [375, 0, 3, true, 210],
  ])('window %i, sidebar %i, %i columns', (windowWidth, sidebarWidth, busiestColumns, hasAllDayEvents, width) => {
    expect(dayColumnWidth({ windowWidth, sidebarWidth, busiestColumns, hasAllDayEvents })).toBe(width);
  });

  it('titles shrink as columns are added', () => {
    expect([1, 2, 3, 4].map(titleSize)).toEqual([12, 11, 11, 10]);
  });
});
