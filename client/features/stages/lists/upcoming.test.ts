import type { Stage } from '../types';
import { editFormHref, upcomingStages } from './upcoming';

const now = new Date('2030-05-10T12:00:00.000Z');
const stage = (id: number, status: Stage['status'], ends: string[]): Stage =>
  ({ id, status, title: `S${id}`, dates: ends.map((endTime, i) => ({ id: i, startTime: '2030-05-01T08:00:00.000Z', endTime })) }) as Stage;

describe('upcoming workshops', () => {
  it.each([
    { name: 'validated with a date still to end', stages: [stage(1, 'validated', ['2030-05-10T12:00:01.000Z'])], kept: [1] },
    { name: 'ended exactly now', stages: [stage(2, 'validated', ['2030-05-10T12:00:00.000Z'])], kept: [] },
    { name: 'one past date and one to come', stages: [stage(3, 'validated', ['2030-05-01T10:00:00.000Z', '2030-06-01T10:00:00.000Z'])], kept: [3] },
    { name: 'no dates', stages: [stage(4, 'validated', [])], kept: [] },
    { name: 'still under review', stages: [stage(5, 'pending', ['2030-06-01T10:00:00.000Z']), stage(6, 'requested', ['2030-06-01T10:00:00.000Z'])], kept: [] },
  ])('$name', ({ stages, kept }) => {
    expect(upcomingStages(stages, now).map((s) => s.id)).toEqual(kept);
  });

  it('opens the form in edit mode with the texts encoded', () => {
    const href = editFormHref({ ...stage(7, 'validated', []), title: 'Garde & passages', description: 'a=b', price: 40, type: 'confirmed', access: 'internal', academyId: 3 });
    const params = new URL(href, 'http://x').searchParams;
    expect(Object.fromEntries(params)).toEqual({
      id: '7', title: 'Garde & passages', description: 'a=b', price: '40', status: 'validated', type: 'confirmed', access: 'internal', academyId: '3',
    });
  });
});
