import { expect, test } from '../support/fixtures';

// Pictures for a person to look at; they assert only that the screen drew.
const WIDTHS = [375, 1024] as const;
const SCHEMES = ['light', 'dark'] as const;
const PAGES = [
  { name: 'home', path: '/', signedIn: true, ready: '[data-screen="(app)/(tabs)/index"]' },
  { name: 'owner-dashboard', path: '/owner/dashboard', signedIn: true, ready: '[data-screen="(app)/owner/dashboard"]' },
  { name: 'modal', path: '/changelog', signedIn: true, ready: '[role="dialog"] [data-screen="changelog"]' },
  { name: 'join-academy', path: '/join-academy?code=LYON42', signedIn: true, ready: '[role="dialog"] [data-screen="join-academy"]' },
  { name: 'create-academy', path: '/create-academy', signedIn: true, ready: '[role="dialog"] [data-screen="create-academy"]' },
  { name: 'not-found', path: '/no-such-page', signedIn: false, ready: '[data-testid="not-found-screen"]' },
];

for (const width of WIDTHS) {
  for (const colorScheme of SCHEMES) {
    test(`screens at ${width} wide, ${colorScheme}`, async ({ page, useClientHooks }) => {
      await page.emulateMedia({ colorScheme });
      await page.setViewportSize({ width, height: width < 768 ? 812 : 768 });
      for (const shot of PAGES) {
        await useClientHooks({ signedIn: shot.signedIn });
        await page.goto(shot.path);
        await expect(page.locator(shot.ready)).toBeVisible();
        await page.evaluate(() => document.fonts.ready);
        await page.screenshot({ path: `test-results/${shot.name}-${width}-${colorScheme}.png` });
      }
    });
  }
}
