import { attendanceStreaks, breakdownOf, formatFigure, joinMonthly, joinWeekly, timeseriesParamsComplete } from './statsRules';
import type { MonthlyTimeseries, TimeseriesParams, WeeklyPoint, WeeklyTimeseries } from './types';

const week = (year: number, weekNumber: number, classesAttended: number): WeeklyPoint => ({ year, weekNumber, classesAttended });

describe('timeseriesParamsComplete', () => {
  it.each<[string, TimeseriesParams, boolean]>([
    ['a year with its number', { period: 'year', year: 2026 }, true],
    ['a year without its number', { period: 'year' }, false],
    ['a month with its year', { period: 'month', year: 2026, month: 3 }, true],
    ['a month without its year', { period: 'month', month: 3 }, false],
    ['a range with both ends', { period: 'custom', startDate: '2026-01-01', endDate: '2026-02-01' }, true],
    ['a range without an end', { period: 'custom', startDate: '2026-01-01', endDate: '' }, false],
  ])('%s', (_name, params, expected) => {
    expect(timeseriesParamsComplete(params)).toBe(expected);
  });
});

describe('attendanceStreaks', () => {
  it.each<[string, WeeklyPoint[], { current: number; best: number }]>([
    ['no weeks', [], { current: 0, best: 0 }],
    [
      'the current run counts back from the newest week, across the new year',
      [week(2026, 2, 1), week(2025, 52, 2), week(2026, 1, 3), week(2025, 51, 0), week(2025, 50, 1)],
      { current: 3, best: 3 },
    ],
    [
      'an empty newest week breaks the current run, an older longer run is the best',
      [week(2025, 10, 1), week(2025, 11, 1), week(2025, 12, 1), week(2025, 13, 0), week(2025, 14, 2), week(2025, 15, 0)],
      { current: 0, best: 3 },
    ],
    ['week numbers are compared as numbers, not as text', [week(2025, 9, 0), week(2025, 10, 1), week(2025, 11, 1)], { current: 2, best: 2 }],
  ])('%s', (_name, points, expected) => {
    expect(attendanceStreaks(points)).toEqual(expected);
  });
});

const weekly = (points: WeeklyPoint[], totalClasses: number, totalMinutes: number, totalWeeks: number): WeeklyTimeseries => ({
  dataPoints: points,
  summary: { totalClasses, totalMinutes, totalWeeks, averagePerWeek: 9, averageMinutesPerWeek: 9, averageHoursPerWeek: 9 },
});

describe('joinWeekly', () => {
  it('puts last year first and recomputes the averages over both years', () => {
    const joined = joinWeekly(weekly([week(2025, 52, 2)], 60, 5400, 52), weekly([week(2026, 1, 1)], 7, 630, 3));
    expect(joined.dataPoints.map((p) => p.year)).toEqual([2025, 2026]);
    expect(joined.summary).toEqual({
      totalClasses: 67,
      totalMinutes: 6030,
      totalWeeks: 55,
      totalHours: 100.5,
      averagePerWeek: 1.2,
      averageMinutesPerWeek: 109.6,
      averageHoursPerWeek: 1.8,
    });
  });

  it('gives zero averages without weeks and works with one year missing', () => {
    expect(joinWeekly(undefined, undefined).summary).toMatchObject({ totalClasses: 0, averagePerWeek: 0, averageHoursPerWeek: 0 });
    expect(joinWeekly(undefined, weekly([week(2026, 1, 2)], 2, 180, 1)).summary).toMatchObject({ totalHours: 3, averagePerWeek: 2 });
  });
});

describe('joinMonthly', () => {
  const monthly = (months: number, year: number, totalClasses: number, totalMinutes: number, perWeek: number): MonthlyTimeseries => ({
    dataPoints: Array.from({ length: months }, (_, i) => ({ year, month: i + 1, classesAttended: 1 })),
    summary: { totalClasses, totalMinutes, totalWeeks: 0, averagePerWeek: perWeek, averageMinutesPerWeek: perWeek * 60, averageHoursPerWeek: perWeek },
  });

  it('averages over the months shown and keeps this year’s per-week figures', () => {
    const joined = joinMonthly(monthly(12, 2025, 100, 9000, 1.9), monthly(3, 2026, 20, 1800, 1.5));
    expect(joined.dataPoints).toHaveLength(15);
    expect(joined.summary).toMatchObject({ totalClasses: 120, totalHours: 180, averagePerMonth: 8, averageHoursPerMonth: 12 });
    expect(joined.summary.weekly?.averagePerWeek).toBe(1.5);
  });

  it('falls back on last year’s per-week figures, and on zeros without months', () => {
    expect(joinMonthly(monthly(12, 2025, 24, 0, 0.5), undefined).summary.weekly?.averagePerWeek).toBe(0.5);
    expect(joinMonthly(undefined, undefined).summary).toMatchObject({ averagePerMonth: 0, weekly: null });
  });
});

describe('formatFigure', () => {
  it.each<[number | undefined, string, string]>([
    [2, 'en', '2'],
    [2.25, 'en', '2.3'],
    [1.04, 'en', '1'],
    [3.5, 'fr', '3,5'],
    [undefined, 'en', '0'],
  ])('%s in %s reads %s', (value, language, expected) => {
    expect(formatFigure(value, language)).toBe(expected);
  });
});

describe('breakdownOf', () => {
  it('takes the late classes out of the attended ones, so the parts add up', () => {
    expect(breakdownOf({ classesAttended: 12, classesLate: 2, classesAbsent: 1, classesExcused: 3 })).toEqual({
      present: 10,
      late: 2,
      absent: 1,
      excused: 3,
    });
  });
});
