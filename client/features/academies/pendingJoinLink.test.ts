import { followablePendingPath, pendingJoinPath } from './pendingJoinLink';

describe('pending join link', () => {
  it.each([
    ['/join-academy', '?code=LYON42', '/join-academy?code=LYON42'],
    ['/join-academy/', '', '/join-academy'],
    ['/join-academy', '?code=a%20b&x=1', '/join-academy?code=a%20b'],
    ['/login', '?code=LYON42', null],
    ['/accept-invitation', '?token=abc.def&code=X', '/accept-invitation?token=abc.def'],
    ['/accept-invitation', '?code=X', '/accept-invitation'],
    ['/validate-attendance', '?token=Ab_-9', '/validate-attendance?token=Ab_-9'],
  ])('%s%s → %s', (pathname, search, expected) => {
    expect(pendingJoinPath(pathname, search)).toBe(expected);
  });

  it.each([
    ['/join-academy?code=X', '/join-academy?code=X'],
    ['//evil.example/x', null],
    ['https://evil.example', null],
    [null, null],
  ])('follows %s → %s', (path, expected) => {
    expect(followablePendingPath(path)).toBe(expected);
  });
});
