import { collapsesOnPress, isSideItemActive, sideNavigationItems } from './sideNavigation';

const student = { isAcademyManager: false, isAdmin: false };
const manager = { isAcademyManager: true, isAdmin: false };
const admin = { isAcademyManager: false, isAdmin: true };

const names = (items: { tab: { name: string } }[]) => items.map((item) => item.tab.name);

describe('side navigation entries', () => {
  it.each([
    { name: 'a student', roles: student, bottom: ['profil'] },
    { name: 'an academy manager', roles: manager, bottom: ['owner', 'profil'] },
    { name: 'an administrator without an academy', roles: admin, bottom: ['admin', 'profil'] },
    { name: 'an administrator who manages', roles: { isAcademyManager: true, isAdmin: true }, bottom: ['owner', 'admin', 'profil'] },
  ])('$name', ({ roles, bottom }) => {
    const items = sideNavigationItems(roles);
    expect(names(items.main)).toEqual(['index', 'feed', 'discover', 'classement']);
    expect(names(items.bottom)).toEqual(bottom);
  });

  it('sends the management entry to the overview', () => {
    expect(sideNavigationItems(manager).bottom[0].target).toBe('/owner/dashboard');
  });
});

describe('active entry', () => {
  const items = sideNavigationItems({ isAcademyManager: true, isAdmin: true });
  const all = [...items.main, ...items.bottom];
  const activeAt = (path: string) => all.filter((item) => isSideItemActive(item, path)).map((item) => item.tab.name);

  it.each([
    { path: '/', active: ['index'] },
    { path: '/index', active: ['index'] },
    { path: '/feed', active: ['feed'] },
    { path: '/classement/filters', active: ['classement'] },
    { path: '/owner', active: ['owner'] },
    { path: '/owner/users', active: ['owner'] },
    { path: '/admin/academies', active: ['admin'] },
    { path: '/courses/3', active: [] },
  ])('$path', ({ path, active }) => {
    expect(activeAt(path)).toEqual(active);
  });
});

describe('pressing the management entry', () => {
  const owner = sideNavigationItems(manager).bottom[0];
  const profile = sideNavigationItems(manager).bottom[1];

  it.each([
    { name: 'folds an expanded navigation below 1535', item: owner, width: 1534, collapsed: false, folds: true },
    { name: 'leaves it from 1535', item: owner, width: 1535, collapsed: false, folds: false },
    { name: 'leaves a collapsed one alone', item: owner, width: 1300, collapsed: true, folds: false },
    { name: 'only for the management entry', item: profile, width: 1300, collapsed: false, folds: false },
  ])('$name', ({ item, width, collapsed, folds }) => {
    expect(collapsesOnPress(item, width, collapsed)).toBe(folds);
  });
});
