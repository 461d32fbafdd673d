import { composePageTitle, routeTitleKey } from './pageTitle';

describe('route title key', () => {
  it.each([
    { name: 'an exact entry', path: '/feed', key: 'routes.feed' },
    { name: 'home has its own entry', path: '/', key: 'routes.index' },
    { name: 'the longest prefix wins over a shorter one', path: '/owner/classes/12/edit', key: 'routes.ownerClasses' },
    { name: 'a prefix one level up', path: '/owner/dashboard', key: 'routes.owner' },
    { name: 'an admin sub-page', path: '/admin/users/4', key: 'routes.adminUsers' },
    { name: '"/" is never a prefix', path: '/courses/3', key: null },
    { name: 'modal routes have none', path: '/class-form', key: null },
  ])('$name', ({ path, key }) => {
    expect(routeTitleKey(path)).toBe(key);
  });

  it('puts the route title after the app name', () => {
    expect(composePageTitle('Matwise', 'Classes')).toBe('Matwise - Classes');
    expect(composePageTitle('Matwise', null)).toBe('Matwise');
  });
});
