import { describe, expect, it } from 'vitest';
import { instantOfWallTime, resolveTimeZone, wallTimeOf, zoneOffsetMs, type WallTime } from './zonedTime';

const wall = (text: string): WallTime => {
  const [date, time] = text.split(' ');
  const [year, month, day] = date.split('-').map(Number);
  const [hour, minute] = time.split(':').map(Number);
  return { year, month, day, hour, minute, second: 0 };
};

describe('wall-clock time across a change of hour', () => {
  it.each([
    { zone: 'Europe/Paris', local: '2026-03-28 19:00', utc: '2026-03-28T18:00:00.000Z', note: 'winter, the day before' },
    { zone: 'Europe/Paris', local: '2026-03-29 19:00', utc: '2026-03-29T17:00:00.000Z', note: 'summer, the day of the change' },
    { zone: 'Europe/Paris', local: '2026-03-29 02:30', utc: '2026-03-29T01:30:00.000Z', note: 'a skipped reading moves forward to 03:30' },
    { zone: 'Europe/Paris', local: '2026-10-25 02:30', utc: '2026-10-25T00:30:00.000Z', note: 'a reading lived twice is its first pass' },
    { zone: 'Europe/Paris', local: '2026-10-25 19:00', utc: '2026-10-25T18:00:00.000Z', note: 'winter again' },
    { zone: 'America/New_York', local: '2026-03-07 18:30', utc: '2026-03-07T23:30:00.000Z', note: 'standard time' },
    { zone: 'America/New_York', local: '2026-03-08 18:30', utc: '2026-03-08T22:30:00.000Z', note: 'daylight time from that Sunday' },
    { zone: 'America/New_York', local: '2026-03-08 02:15', utc: '2026-03-08T07:15:00.000Z', note: 'a skipped reading moves forward to 03:15' },
    { zone: 'America/New_York', local: '2026-11-01 01:30', utc: '2026-11-01T05:30:00.000Z', note: 'a reading lived twice is its first pass' },
    { zone: 'America/New_York', local: '2026-11-01 00:00', utc: '2026-11-01T04:00:00.000Z', note: 'midnight' },
  ])('$zone $local: $note', ({ zone, local, utc }) => {
    expect(instantOfWallTime(wall(local), zone).toISOString()).toBe(utc);
  });

  it('reads an instant back on the clock of its zone, whatever the browser zone', () => {
    expect(wallTimeOf(new Date('2026-07-01T17:00:00Z'), 'Europe/Paris')).toEqual(wall('2026-07-01 19:00'));
    expect(wallTimeOf(new Date('2026-07-01T03:30:00Z'), 'America/New_York')).toEqual(wall('2026-06-30 23:30'));
    expect(zoneOffsetMs(new Date('2026-01-15T12:00:00Z'), 'America/New_York')).toBe(-5 * 3_600_000);
    expect(zoneOffsetMs(new Date('2026-07-15T12:00:00Z'), 'Europe/Paris')).toBe(2 * 3_600_000);
  });

  it('falls back to the browser zone for a missing or unknown zone', () => {
    const browser = new Intl.DateTimeFormat().resolvedOptions().timeZone;
    expect(resolveTimeZone('Europe/Paris')).toBe('Europe/Paris');
    expect(resolveTimeZone('Mars/Olympus')).toBe(browser);
    expect(resolveTimeZone(null)).toBe(browser);
  });
});
