import {
  formatStageDateDuration,
  formatStagePrice,
  formatStageStatus,
  formatTime,
  getStageLocations,
  getStageStatusColor,
  getStageThemes,
} from './format';
import type { StageLocation } from './types';

const t = (key: string) => `<${key}>`;
const place = (address: string | null, city: string | null, country: string | null): StageLocation => ({ id: 1, address, city, country });
const at = (hours: number, minutes: number, day = 14) => new Date(2026, 2, day, hours, minutes).toISOString();

describe('workshop display helpers', () => {
  it.each([
    { price: 150, text: '150 €' },
    { price: 49.5, text: '49.5 €' },
    { price: 0, text: '<stages:price.notSet>' },
    { price: null, text: '<stages:price.notSet>' },
    { price: undefined, text: '<stages:price.notSet>' },
    { price: Number.NaN, text: '<stages:price.notSet>' },
  ])('price $price → $text', ({ price, text }) => {
    expect(formatStagePrice(price, t)).toBe(text);
  });

  it.each([
    { name: 'no places', locations: [], text: '<stages:location.notSet>' },
    { name: 'an address alone is no place', locations: [place('12 rue Oberkampf', null, null)], text: '<stages:location.notSet>' },
    { name: 'city and country', locations: [place(null, 'Lyon', 'France')], text: 'Lyon, France' },
    {
      name: 'whichever part exists, blank places dropped, joined by a bullet',
      locations: [place(null, 'Lyon', null), place('x', '  ', ''), place(null, null, 'Portugal')],
      text: 'Lyon • Portugal',
    },
  ])('places: $name', ({ locations, text }) => {
    expect(getStageLocations({ locations }, t)).toBe(text);
  });

  it('joins the non-empty topics', () => {
    expect(getStageThemes({ themes: [] })).toBe('');
    expect(getStageThemes({ themes: [{ id: 1, theme: 'Garde fermée' }, { id: 2, theme: ' ' }, { id: 3, theme: 'Passages' }] })).toBe('Garde fermée, Passages');
  });

  it('writes times with two-digit hours and minutes, and a range across midnight', () => {
    expect(formatTime(at(9, 5))).toBe('09:05');
    expect(formatTime('not a date')).toBe('');
    expect(formatStageDateDuration({ startTime: at(20, 0), endTime: at(2, 0, 15) })).toBe('20:00 - 02:00');
  });

  it.each([
    { status: 'pending', label: '<stages:status.pending>', color: '#F59E0B' },
    { status: 'requested', label: '<stages:status.requested>', color: '#3B82F6' },
    { status: 'validated', label: '<stages:status.validated>', color: '#10B981' },
    { status: 'archived', label: 'archived', color: '#6B7280' },
    { status: 'toString', label: 'toString', color: '#6B7280' },
  ])('status $status', ({ status, label, color }) => {
    expect(formatStageStatus(status, t)).toBe(label);
    expect(getStageStatusColor(status)).toBe(color);
  });
});
