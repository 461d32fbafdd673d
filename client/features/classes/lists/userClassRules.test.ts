import { describe, expect, it } from 'vitest';
import { memberClassStatus, memberLabel, NO_USER_CLASS_FILTERS, userClassParams } from './userClassRules';

describe("a member's classes", () => {
  it.each([
    { name: 'nothing chosen asks for everything', filters: NO_USER_CLASS_FILTERS, params: {} },
    {
      name: 'every choice is sent',
      filters: { status: 'late', from: '2026-03-01', to: '2026-03-31', sportId: 2 } as const,
      params: { status: 'late', start_date: '2026-03-01', end_date: '2026-03-31', sport_id: 2 },
    },
    { name: '"Enrolled" asks for bookings', filters: { ...NO_USER_CLASS_FILTERS, status: 'booked' } as const, params: { status: 'booked' } },
  ])('$name', ({ filters, params }) => {
    expect(userClassParams(filters)).toEqual(params);
  });

  it('counts a class without a status as booked, and names the member by first name, else e-mail', () => {
    expect(memberClassStatus({})).toBe('booked');
    expect(memberClassStatus({ enrollment_status: 'excused' })).toBe('excused');
    expect(memberLabel({ firstName: ' ', email: 'kid@dojo.test' })).toBe('kid@dojo.test');
    expect(memberLabel({ firstName: 'Iris', email: 'iris@dojo.test' })).toBe('Iris');
  });
});
