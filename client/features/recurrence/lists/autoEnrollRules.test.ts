import { capacityReached, parseCapacity, pendingChanges, saveAutoEnrollChanges, sortByName } from './autoEnrollRules';

describe('the auto-enrolled list', () => {
  it('is sorted by first name, then last name, accents and case aside', () => {
    const members = [
      { id: 1, firstName: 'Émile', lastName: 'Roux' },
      { id: 2, firstName: 'emma', lastName: 'Blanc' },
      { id: 3, firstName: 'Emile', lastName: 'Arnaud' },
      { id: 4, firstName: null, lastName: 'Zed' },
    ];
    expect(sortByName(members).map((m) => m.id)).toEqual([4, 3, 1, 2]);
  });
});

describe('the selector', () => {
  it('tells what saving would add and remove', () => {
    expect(pendingChanges([1, 2, 3], [3, 4, 1, 5])).toEqual({ toAdd: [4, 5], toRemove: [2] });
    expect(pendingChanges([], [])).toEqual({ toAdd: [], toRemove: [] });
  });

  it.each([
    { selected: 2, max: 3, full: false },
    { selected: 3, max: 3, full: true },
    // A rule whose list already exceeds a lowered capacity is full too.
    { selected: 5, max: 3, full: true },
    { selected: 40, max: null, full: false },
  ])('$selected selected of $max: full $full', ({ selected, max, full }) => {
    expect(capacityReached(selected, max)).toBe(full);
  });

  it.each([
    ['12', 12],
    ['0', null],
    ['-3', null],
    ['2.5', null],
    ['', null],
    [null, null],
  ])('reads the capacity %j as %j', (text, expected) => {
    expect(parseCapacity(text)).toBe(expected);
  });
});

describe('saving the selection', () => {
  it('removes first, then adds, one member at a time', async () => {
    const calls: string[] = [];
    const outcome = await saveAutoEnrollChanges(
      { toAdd: [7, 8], toRemove: [1, 2] },
      async (id) => void calls.push(`-${id}`),
      async (id) => void calls.push(`+${id}`),
    );
    expect(calls).toEqual(['-1', '-2', '+7', '+8']);
    expect(outcome).toEqual({ added: 2, removed: 2, failed: false });
  });

  it.each([
    { failOn: '-2', calls: ['-1', '-2'], outcome: { added: 0, removed: 1, failed: true } },
    { failOn: '+7', calls: ['-1', '-2', '+7'], outcome: { added: 0, removed: 2, failed: true } },
  ])('stops at the first failure ($failOn)', async ({ failOn, calls, outcome }) => {
    const seen: string[] = [];
    const step = (sign: string) => async (id: number) => {
      seen.push(`${sign}${id}`);
      if (`${sign}${id}` === failOn) throw new Error('refused');
    };
    expect(await saveAutoEnrollChanges({ toAdd: [7, 8], toRemove: [1, 2] }, step('-'), step('+'))).toEqual(outcome);
    expect(seen).toEqual(calls);
  });
});
