import { commandsForRoles, filterCommands, PALETTE_COMMANDS, type PaletteCommand } from './commands';

const student = { isAcademyManager: false, isAcademyOwner: false, isProfessor: false, isAdmin: false };
const professor = { isAcademyManager: true, isAcademyOwner: false, isProfessor: true, isAdmin: false };
const owner = { isAcademyManager: true, isAcademyOwner: true, isProfessor: false, isAdmin: false };
const admin = { isAcademyManager: false, isAcademyOwner: false, isProfessor: false, isAdmin: true };

const LABELS: Record<string, string> = { 'items.graduationPaths': 'Graduation paths', 'items.agenda': 'Schedule' };
const labelOf = (command: PaletteCommand) => LABELS[command.labelKey] ?? command.labelKey;
const ids = (commands: PaletteCommand[]) => commands.map((command) => command.id);
const count = (commands: PaletteCommand[], kind: PaletteCommand['kind']) =>
  commands.filter((command) => command.kind === kind).length;

describe('palette commands by role', () => {
  it.each([
    { name: 'a student', roles: student, navigation: 7, actions: 1 },
    { name: 'a professor', roles: professor, navigation: 19, actions: 1 },
    { name: 'an owner', roles: owner, navigation: 19, actions: 4 },
    { name: 'an administrator without an academy', roles: admin, navigation: 12, actions: 1 },
  ])('$name', ({ roles, navigation, actions }) => {
    const commands = commandsForRoles(roles);
    expect(count(commands, 'navigation')).toBe(navigation);
    expect(count(commands, 'action')).toBe(actions);
  });

  it('keeps the table order and every id once', () => {
    expect(new Set(ids([...PALETTE_COMMANDS])).size).toBe(PALETTE_COMMANDS.length);
    expect(ids(commandsForRoles(student))).toEqual(['nav-agenda', 'nav-academy', 'nav-discover', 'nav-ranking', 'nav-profile', 'nav-stages', 'nav-library', 'act-edit-profile']);
  });
});

describe('palette filtering', () => {
  it.each([
    { name: 'blank query keeps everything', roles: owner, query: '   ', expected: ids(commandsForRoles(owner)) },
    { name: 'a keyword finds graduation paths for a manager', roles: professor, query: 'ceintures', expected: ['nav-graduations'] },
    { name: 'the same keyword finds nothing for a student', roles: student, query: 'ceintures', expected: [] },
    { name: 'labels match case aside, query trimmed', roles: student, query: '  SCHED ', expected: ['nav-agenda'] },
    { name: 'part of a keyword is enough', roles: owner, query: 'creer', expected: ['act-create-class', 'act-create-stage'] },
  ])('$name', ({ roles, query, expected }) => {
    expect(ids(filterCommands(commandsForRoles(roles), query, labelOf))).toEqual(expected);
  });
});
