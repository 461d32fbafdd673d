import { test as base, expect, type Page } from '@playwright/test';

/** Switches the client reads before its first draw (see client/components/root/testHooks.ts). */
export interface ClientTestHooks {
  signedIn?: boolean;
  renderFaultPath?: string;
}

export const test = base.extend<{ useClientHooks: (hooks: ClientTestHooks) => Promise<void> }>({
  // The server's address is only known once the global set-up has started it.
  baseURL: async ({}, use) => {
    await use(process.env.MATWISE_E2E_BASE_URL);
  },
  useClientHooks: async ({ page }, use) => {
    await use(async (hooks) => {
      await page.addInitScript((value) => {
        (window as unknown as { __MATWISE_E2E__: unknown }).__MATWISE_E2E__ = value;
      }, hooks);
    });
  },
});

export { expect };

/** Marks this machine as having seen a sign-in before (the onboarding store's flag). */
export async function rememberEarlierSignIn(page: Page): Promise<void> {
  await page.addInitScript(() => {
    window.localStorage.setItem(
      'matwise-onboarding-storage',
      JSON.stringify({ state: { hasEverLoggedIn: true }, version: 0 }),
    );
  });
}

export async function pathnameOf(page: Page): Promise<string> {
  return new URL(page.url()).pathname;
}
