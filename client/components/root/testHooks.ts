// Switches that only a browser test sets, before the page loads
// (Playwright's addInitScript). Nothing in the client writes them; a visitor who
// sets them by hand only changes what their own window draws: every server
// call still needs a real session.
export interface TestHooks {
  /** Draw the signed-in frame without a session (until sign-in exists). */
  signedIn?: boolean;
  /** Throw while drawing the screen at this path, to exercise the error screen. */
  renderFaultPath?: string;
}

declare global {
  interface Window {
    __MATWISE_E2E__?: TestHooks;
  }
}

export function readTestHooks(): TestHooks {
  if (typeof window === 'undefined') return {};
  return window.__MATWISE_E2E__ ?? {};
}
