import { matchRoutes, type RouteObject } from 'react-router';
import { buildRouteTree, listLayouts, listScreens, type LayoutNode, type ScreenNode } from './routeTree';

const APP_FILES = Object.keys(import.meta.glob('../app/**/*.tsx'));

function screen(tree: LayoutNode, file: string): ScreenNode {
  const found = listScreens(tree).find((s) => s.file === file);
  if (!found) throw new Error(`no screen ${file}`);
  return found;
}

// Route objects without components, to ask React Router which file a path reaches.
function toMatchable(node: LayoutNode): RouteObject {
  return {
    path: node.path || undefined,
    children: node.children.flatMap((child): RouteObject[] => {
      if (child.kind === 'layout') return [toMatchable(child)];
      if (child.shadowedBy) return [];
      const handle = { file: child.file };
      return [child.index ? { index: true, handle } : { path: child.path, handle }];
    }),
  };
}

describe('route tree from file names', () => {
  const tree = buildRouteTree([
    'app/_layout.tsx',
    'app/+not-found.tsx',
    'app/(auth)/_layout.tsx',
    'app/(auth)/index.tsx',
    'app/(auth)/login.tsx',
    'app/(auth)/privacy-policy.tsx',
    'app/(app)/_layout.tsx',
    'app/(app)/(tabs)/_layout.tsx',
    'app/(app)/(tabs)/index.tsx',
    'app/(app)/(tabs)/feed.tsx',
    'app/(app)/(tabs)/owner.tsx',
    'app/(app)/courses/[id].tsx',
    'app/(app)/owner/_layout.tsx',
    'app/(app)/owner/index.tsx',
    'app/(app)/owner/classes/_layout.tsx',
    'app/(app)/owner/classes/index.tsx',
    'app/(app)/owner/classes/[id]/edit.tsx',
    'app/(app)/owner/recurrence/[id]/occurrences.tsx',
    'app/(app)/owner/classes/rules.test.tsx',
    'app/(app)/owner/_helpers.tsx',
    'app/address-selector/_layout.tsx',
    'app/address-selector/manage.tsx',
    'app/owner-setup.tsx',
    'app/image-viewer.tsx',
    'app/class-form.tsx',
    'app/environment-switcher.tsx',
  ]);

  it.each([
    { name: 'group folders add no segment', file: '(app)/(tabs)/feed', fullPath: '/feed', presentation: 'tab' },
    { name: 'index is the folder path', file: '(app)/owner/classes/index', fullPath: '/owner/classes', presentation: 'stack' },
    { name: '[id] becomes a parameter', file: '(app)/owner/classes/[id]/edit', fullPath: '/owner/classes/:id/edit', presentation: 'stack' },
    { name: 'folders without container join the path', file: '(app)/owner/recurrence/[id]/occurrences', fullPath: '/owner/recurrence/:id/occurrences', presentation: 'stack' },
    { name: 'not-found matches the rest', file: '+not-found', fullPath: '*', presentation: 'stack' },
    { name: 'root screens are modals', file: 'class-form', fullPath: '/class-form', presentation: 'modal' },
    { name: 'policy pages are modals over the sign-in screens', file: '(auth)/privacy-policy', fullPath: '/privacy-policy', presentation: 'modal' },
    { name: 'modal stacks stay modals', file: 'address-selector/manage', fullPath: '/address-selector/manage', presentation: 'modal' },
    { name: 'owner set-up covers the window', file: 'owner-setup', fullPath: '/owner-setup', presentation: 'fullScreenModal' },
    { name: 'the image viewer is transparent', file: 'image-viewer', fullPath: '/image-viewer', presentation: 'transparentModal' },
    { name: 'the environment switcher is a plain screen', file: 'environment-switcher', fullPath: '/environment-switcher', presentation: 'stack' },
  ])('$name', ({ file, fullPath, presentation }) => {
    expect(screen(tree, file)).toMatchObject({ fullPath, presentation });
  });

  it('skips tests and helper files', () => {
    const files = listScreens(tree).map((s) => s.file);
    expect(files).not.toContain('(app)/owner/classes/rules.test');
    expect(files).not.toContain('(app)/owner/_helpers');
  });

  it('nests containers by folder, with a path only where the folder adds one', () => {
    const layouts = listLayouts(tree).map((l) => [l.dir, l.path]);
    expect(layouts).toEqual(
      expect.arrayContaining([
        ['', '/'],
        ['(app)', ''],
        ['(app)/(tabs)', ''],
        ['(app)/owner', 'owner'],
        ['(app)/owner/classes', 'classes'],
        ['address-selector', 'address-selector'],
      ]),
    );
  });

  it('gives a path claimed twice to the tab set: "/" is the agenda and "/owner" the management tab', () => {
    expect(screen(tree, '(auth)/index').shadowedBy).toBe('(app)/(tabs)/index');
    expect(screen(tree, '(app)/owner/index').shadowedBy).toBe('(app)/(tabs)/owner');
  });

  it.each([
    ['/', '(app)/(tabs)/index'],
    ['/owner', '(app)/(tabs)/owner'],
    ['/owner/classes', '(app)/owner/classes/index'],
    ['/owner/classes/12/edit', '(app)/owner/classes/[id]/edit'],
    ['/courses/7', '(app)/courses/[id]'],
    ['/login', '(auth)/login'],
    ['/owner/nothing-here', '+not-found'],
    ['/no/such/page', '+not-found'],
  ])('React Router sends %s to %s', (path, file) => {
    const matches = matchRoutes([toMatchable(tree)], path);
    expect((matches?.at(-1)?.route.handle as { file: string }).file).toBe(file);
  });
});

describe('the app folder', () => {
  const tree = buildRouteTree(APP_FILES);

  it('holds every container and screen of the route table', () => {
    const layouts = listLayouts(tree);
    const screens = listScreens(tree);
    expect(layouts).toHaveLength(22);
    // The environment switcher included, and the two invitation screens
    // (accepting from the mailed link, the owner's list).
    expect(screens).toHaveLength(180);
    expect(screens.filter((s) => s.presentation === 'tab')).toHaveLength(9);
    expect(screens.filter((s) => s.file.split('/').every((seg) => !seg.startsWith('(')) && s.presentation !== 'stack')).toHaveLength(95);
    expect(screens.filter((s) => s.file.startsWith('(') && s.presentation === 'modal')).toHaveLength(2);
  });

  it('answers each path with one screen only', () => {
    const routed = listScreens(tree).filter((s) => !s.shadowedBy);
    const paths = routed.map((s) => s.fullPath);
    expect(new Set(paths).size).toBe(paths.length);
  });
});
