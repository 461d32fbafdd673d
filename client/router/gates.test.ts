import { decideAppGate, decideAuthGate } from './gates';

describe('gate of the signed-in application', () => {
  it.each([
    { name: 'visitor, never signed in here', isInitializing: false, isAuthenticated: false, hasEverLoggedIn: false, expected: { kind: 'redirect', to: '/(auth)/onboarding-signup' } },
    { name: 'visitor who signed in here before', isInitializing: false, isAuthenticated: false, hasEverLoggedIn: true, expected: { kind: 'redirect', to: '/(auth)/login' } },
    { name: 'session still being restored', isInitializing: true, isAuthenticated: false, hasEverLoggedIn: true, expected: { kind: 'render' } },
    { name: 'signed in', isInitializing: false, isAuthenticated: true, hasEverLoggedIn: true, expected: { kind: 'render' } },
  ])('$name', ({ isInitializing, isAuthenticated, hasEverLoggedIn, expected }) => {
    expect(decideAppGate({ isInitializing, isAuthenticated, hasEverLoggedIn })).toEqual(expected);
  });
});

describe('gate of the sign-in screens', () => {
  it.each([
    { name: 'nothing is drawn while restoring', isInitializing: true, isAuthenticated: true, pathname: '/login', expected: { kind: 'blank' } },
    { name: 'a visitor sees sign-in', isInitializing: false, isAuthenticated: false, pathname: '/login', expected: { kind: 'render' } },
    { name: 'signed in, sign-in sends to the tabs', isInitializing: false, isAuthenticated: true, pathname: '/login', expected: { kind: 'redirect', to: '/(app)/(tabs)' } },
    { name: 'signed in, sign-up sends to the tabs', isInitializing: false, isAuthenticated: true, pathname: '/signup', expected: { kind: 'redirect', to: '/(app)/(tabs)' } },
    { name: 'signed in, e-mail verification stays', isInitializing: false, isAuthenticated: true, pathname: '/verify-email', expected: { kind: 'render' } },
    { name: 'signed in, the last segment decides', isInitializing: false, isAuthenticated: true, pathname: '/(auth)/terms-of-service', expected: { kind: 'render' } },
    { name: 'signed in, a trailing slash is ignored', isInitializing: false, isAuthenticated: true, pathname: '/mfa-verify/', expected: { kind: 'render' } },
  ])('$name', ({ isInitializing, isAuthenticated, pathname, expected }) => {
    expect(decideAuthGate({ isInitializing, isAuthenticated, pathname })).toEqual(expected);
  });
});
