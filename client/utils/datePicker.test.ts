import {
  formatDateFieldValue,
  fromNativeInputValue,
  monthGrid,
  pickerMonthNames,
  pickerYears,
  withDay,
  withMonth,
  withYear,
} from './datePicker';

const ymd = (date: Date) => [date.getFullYear(), date.getMonth() + 1, date.getDate(), date.getHours(), date.getMinutes()];

describe('moving the picker to another month or year', () => {
  it.each([
    ['31 January to February of a common year', new Date(2025, 0, 31, 18, 30), (d: Date) => withMonth(d, 1), [2025, 2, 28, 18, 30]],
    ['31 January to February of a leap year', new Date(2024, 0, 31, 9, 5), (d: Date) => withMonth(d, 1), [2024, 2, 29, 9, 5]],
    ['31 March to February', new Date(2023, 2, 31), (d: Date) => withMonth(d, 1), [2023, 2, 28, 0, 0]],
    ['31 March to April', new Date(2023, 2, 31), (d: Date) => withMonth(d, 3), [2023, 4, 30, 0, 0]],
    ['15 March keeps its day', new Date(2023, 2, 15), (d: Date) => withMonth(d, 1), [2023, 2, 15, 0, 0]],
    ['29 February of a leap year to a common year', new Date(2024, 1, 29), (d: Date) => withYear(d, 2023), [2023, 2, 28, 0, 0]],
    ['29 February to another leap year', new Date(2024, 1, 29), (d: Date) => withYear(d, 2000), [2000, 2, 29, 0, 0]],
    ['29 February to 1900, not a leap year', new Date(2024, 1, 29), (d: Date) => withYear(d, 1900), [1900, 2, 28, 0, 0]],
  ])('%s', (_name, start, move, expected) => {
    expect(ymd(move(start))).toEqual(expected);
  });

  it('keeps the time of day when a day is picked', () => {
    expect(ymd(withDay(new Date(2025, 4, 2, 14, 45), 2025, 6, 9))).toEqual([2025, 7, 9, 14, 45]);
  });
});

describe('picker lists', () => {
  it('offers years from ten ahead down to a hundred back', () => {
    const years = pickerYears(2025);
    expect(years[0]).toBe(2035);
    expect(years.at(-1)).toBe(1925);
    expect(years).toHaveLength(111);
  });

  it.each([
    ['fr', 'Mars'],
    ['fr-CA', 'Mars'],
    ['en', 'March'],
    ['de', 'March'],
    ['ja', 'March'],
  ])('names March in %s as %s', (language, march) => {
    expect(pickerMonthNames(language)[2]).toBe(march);
  });

  it('lays out a month from Monday, padding both ends', () => {
    // 1 September 2025 is a Monday; 1 June 2025 a Sunday.
    expect(monthGrid(2025, 8)[0]).toEqual([1, 2, 3, 4, 5, 6, 7]);
    const june = monthGrid(2025, 5);
    expect(june[0]).toEqual([null, null, null, null, null, null, 1]);
    expect(june.at(-1)).toEqual([30, null, null, null, null, null, null]);
  });
});

describe('field text and platform input', () => {
  it('writes two-digit fields, with a 24-hour time in date-and-time mode', () => {
    const iso = new Date(2025, 2, 7, 9, 5).toISOString();
    expect(formatDateFieldValue(iso, 'date', 'fr-FR')).toBe('07/03/2025');
    expect(formatDateFieldValue(iso, 'datetime', 'fr-FR')).toBe('07/03/2025 09:05');
    expect(formatDateFieldValue('not a date', 'date', 'fr-FR')).toBeNull();
  });

  it.each([
    ['a date', '2025-03-07', 'date', [2025, 3, 7, 0, 0]],
    ['a date and time', '2025-03-07T21:40', 'datetime', [2025, 3, 7, 21, 40]],
  ] as const)('reads %s back from the platform input', (_name, value, mode, expected) => {
    expect(ymd(fromNativeInputValue(value, mode)!)).toEqual(expected);
  });

  it('gives nothing for a cleared platform input', () => {
    expect(fromNativeInputValue('', 'date')).toBeNull();
  });
});
