import { needsNormalizing, normalizeRoutePath } from './normalizeRoutePath';
import { restartTarget } from './restartAtPath';

describe('normalizeRoutePath', () => {
  it.each([
    { name: 'sign-in by its file path', href: '/(auth)/login', expected: '/login' },
    { name: 'the tab set', href: '/(app)/(tabs)', expected: '/' },
    { name: 'an index file', href: '/(app)/owner/classes/index', expected: '/owner/classes' },
    { name: 'the query is kept', href: '/(app)/owner/users?status=pending_for_approval', expected: '/owner/users?status=pending_for_approval' },
    { name: 'percent-encoded groups', href: '/%28app%29/owner', expected: '/owner' },
    { name: 'a trailing slash', href: '/owner/statistics/', expected: '/owner/statistics' },
    { name: 'a plain path is left alone', href: '/courses/12#top', expected: '/courses/12#top' },
    { name: 'a relative path is left alone', href: 'edit', expected: 'edit' },
  ])('$name', ({ href, expected }) => {
    expect(normalizeRoutePath(href)).toBe(expected);
  });

  it.each([
    ['/(auth)/login', true],
    ['/owner/index', true],
    ['/owner/classes', false],
    ['/', false],
  ])('%s needs normalizing: %s', (pathname, expected) => {
    expect(needsNormalizing(pathname)).toBe(expected);
  });
});

describe('restart target', () => {
  it.each([
    ['/(auth)/login', '/login'],
    ['/', '/'],
    ['https://elsewhere.example/login', '/'],
    ['//elsewhere.example/login', '/'],
  ])('%s restarts at %s', (path, expected) => {
    expect(restartTarget(path)).toBe(expected);
  });
});
