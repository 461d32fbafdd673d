// The two gates that choose between the sign-in screens and the signed-in
// application. Pure decisions; the containers of "(app)" and "(auth)" act on them.

export type GateDecision = { kind: 'render' } | { kind: 'blank' } | { kind: 'redirect'; to: string };

interface AppGateInput {
  isInitializing: boolean;
  isAuthenticated: boolean;
  hasEverLoggedIn: boolean;
}

export function signInEntry(hasEverLoggedIn: boolean): string {
  return hasEverLoggedIn ? '/(auth)/login' : '/(auth)/onboarding-signup';
}

export function decideAppGate({ isInitializing, isAuthenticated, hasEverLoggedIn }: AppGateInput): GateDecision {
  if (!isInitializing && !isAuthenticated) return { kind: 'redirect', to: signInEntry(hasEverLoggedIn) };
  return { kind: 'render' };
}

// Screens a signed-in user may still open inside the sign-in group.
export const AUTH_SCREENS_OPEN_WHEN_SIGNED_IN: ReadonlySet<string> = new Set([
  'verify-email',
  'reset-password',
  'confirm-email-update',
  'privacy-policy',
  'terms-of-service',
  'mfa-verify',
  'onboarding-signup',
  'transfer-managed-account',
  'google-places-search',
]);

interface AuthGateInput {
  isInitializing: boolean;
  isAuthenticated: boolean;
  pathname: string;
}

export function decideAuthGate({ isInitializing, isAuthenticated, pathname }: AuthGateInput): GateDecision {
  if (isInitializing) return { kind: 'blank' };
  const lastSegment = pathname.split('/').filter(Boolean).pop() ?? '';
  if (isAuthenticated && !AUTH_SCREENS_OPEN_WHEN_SIGNED_IN.has(lastSegment)) {
    return { kind: 'redirect', to: '/(app)/(tabs)' };
  }
  return { kind: 'render' };
}
