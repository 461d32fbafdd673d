import { describe, expect, it } from 'vitest';
import { formatDisplayName, formatHoursFromMinutesOrHours, formatHoursSimple, formatStatNumber, whatsappNumber } from './format';

describe('profile formats', () => {
  it.each([
    [' marie ', ' dupont ', 'marie D.'],
    ['Marie', '', 'Marie'],
    ['', 'Dupont', 'Dupont'],
    [null, undefined, ''],
  ])('display name of %j %j', (first, last, expected) => {
    expect(formatDisplayName(first, last)).toBe(expected);
  });

  it('writes figures and durations', () => {
    expect(formatStatNumber(2.456)).toBe('2.46');
    expect(formatStatNumber(3)).toBe('3');
    expect(formatStatNumber(1 / 3)).toBe('0.33');
    expect(formatHoursSimple(1.5)).toBe('1h30');
    expect(formatHoursSimple(2)).toBe('2h');
    expect(formatHoursSimple(0.333)).toBe('0h20');
    expect(formatHoursFromMinutesOrHours(undefined, 95)).toBe('1h35');
    expect(formatHoursFromMinutesOrHours(2.5, null)).toBe('2h30');
    expect(formatHoursFromMinutesOrHours()).toBe('0h');
  });

  it.each([
    ['06 12 34 56 78', '33612345678'],
    ['+33 6 12 34 56 78', '33612345678'],
    ['061234567', '061234567'],
    ['+1 (415) 555-0100', '14155550100'],
  ])('WhatsApp number of %s', (phone, expected) => {
    expect(whatsappNumber(phone)).toBe(expected);
  });
});
