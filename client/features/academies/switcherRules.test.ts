import { initialsOf, switcherEntries } from './switcherRules';
import { mapAcademy, Role } from './types';

const academy = (id: number, name = `Academy ${id}`) => mapAcademy({ id, name });

describe('academy switcher entries', () => {
  it('adds the active academy when missing and shows roles only where the list mixes them', () => {
    const entries = switcherEntries(
      [
        { academy: academy(1), role: Role.Student },
        { academy: academy(2), role: Role.Owner },
      ],
      { academy: academy(3), role: Role.Professor },
    );
    expect(entries.map(({ academy: a, showRole }) => [a.id, showRole])).toEqual([
      [1, false],
      [2, true],
      [3, true],
    ]);
  });

  it('shows no role when every academy has the same one, and does not repeat the active academy', () => {
    const owned = [{ academy: academy(1), role: Role.Owner }];
    expect(switcherEntries(owned, owned[0])).toEqual([{ ...owned[0], showRole: false }]);
  });

  it.each([
    ['Gracie Barra Lyon', 'GB'],
    ['  dojo ', 'D'],
    ['', ''],
  ])('initials of %j → %j', (name, initials) => {
    expect(initialsOf(name)).toBe(initials);
  });
});
