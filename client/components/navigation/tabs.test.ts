import { sidebarState } from './sidebarState';
import { springEasing } from './spring';
import { focusedTabName, formatBadgeCount, tabHref, tabLabelFontSize, tabPressAction, TABS, visibleTabs } from './tabs';

describe('which tabs show', () => {
  it.each([
    { name: 'a student', roles: { isAcademyManager: false, isAdmin: false }, tabs: ['index', 'feed', 'discover', 'classement', 'profil'] },
    { name: 'an academy manager', roles: { isAcademyManager: true, isAdmin: false }, tabs: ['index', 'feed', 'discover', 'classement', 'owner', 'profil'] },
    { name: 'an administrator who manages', roles: { isAcademyManager: true, isAdmin: true }, tabs: ['index', 'feed', 'discover', 'classement', 'owner', 'admin', 'profil'] },
  ])('$name', ({ roles, tabs }) => {
    expect(visibleTabs(roles).map((t) => t.name)).toEqual(tabs);
  });

  it('shrinks labels from six tabs on', () => {
    expect(tabLabelFontSize(5)).toBe(10);
    expect(tabLabelFontSize(6)).toBe(9);
  });
});

describe('tab presses', () => {
  it.each([
    { name: 'another tab navigates', pressed: 'feed', focused: 'index', now: 1000, last: null, action: 'navigate' },
    { name: 'the focused tab does nothing', pressed: 'feed', focused: 'feed', now: 1000, last: null, action: 'none' },
    { name: 'agenda twice within 300 ms opens the switcher', pressed: 'index', focused: 'index', now: 1300, last: 1000, action: 'openAcademySwitcher' },
    { name: 'agenda twice, 301 ms apart, is only a press', pressed: 'index', focused: 'index', now: 1301, last: 1000, action: 'none' },
  ] as const)('$name', ({ pressed, focused, now, last, action }) => {
    expect(tabPressAction({ pressed, focused, now, lastAgendaPressAt: last })).toBe(action);
  });

  it('sends the management tab to the overview on wide windows', () => {
    const owner = TABS.find((t) => t.name === 'owner')!;
    expect(tabHref(owner, 'mobile')).toBe('/owner');
    expect(tabHref(owner, 'tablet')).toBe('/owner/dashboard');
  });

  it.each([
    ['/', 'index'],
    ['/classement', 'classement'],
    ['/profil/', 'profil'],
    ['/owner/users', null],
  ])('focus on %s is %s', (path, tab) => {
    expect(focusedTabName(path)).toBe(tab);
  });

  it.each([
    [0, null],
    [3, '3'],
    [120, '99+'],
  ])('badge for %s reads %s', (count, text) => {
    expect(formatBadgeCount(count)).toBe(text);
  });
});

describe('side navigation state', () => {
  it.each([
    { mode: 'mobile', stored: false, collapsed: true, width: 0, button: false },
    { mode: 'tablet', stored: false, collapsed: true, width: 72, button: false },
    { mode: 'desktop', stored: false, collapsed: false, width: 244, button: true },
    { mode: 'desktop', stored: true, collapsed: true, width: 72, button: true },
  ] as const)('$mode with stored flag $stored', ({ mode, stored, collapsed, width, button }) => {
    expect(sidebarState(mode, stored)).toEqual({
      isSidebarCollapsed: collapsed,
      effectiveSidebarWidth: width,
      showCollapseButton: button,
    });
  });
});

describe('spring easing', () => {
  it('starts at 0, overshoots a little and settles at 1', () => {
    const { easing, durationMs } = springEasing({ damping: 18, stiffness: 180, mass: 0.6 });
    const points = easing.slice('linear('.length, -1).split(', ').map(Number);
    expect(points[0]).toBe(0);
    expect(points.at(-1)).toBe(1);
    expect(Math.max(...points)).toBeGreaterThan(1);
    expect(Math.max(...points)).toBeLessThan(1.05);
    expect(durationMs).toBeGreaterThan(200);
    expect(durationMs).toBeLessThan(1000);
  });
});
