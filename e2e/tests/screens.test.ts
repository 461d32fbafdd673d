import { expect, pathnameOf, test } from '../support/fixtures';

test.describe('titles, fallbacks and modals', () => {
  test.beforeEach(async ({ useClientHooks }) => {
    await useClientHooks({ signedIn: true });
  });

  test('a path without its own title takes the longest titled prefix', async ({ page }) => {
    await page.goto('/owner/classes/12/edit');
    await expect(page).toHaveTitle('Matwise - Classes');
    await page.goto('/courses/3');
    await expect(page).toHaveTitle('Matwise');
  });

  test('an unknown path shows the not-found screen, whose button leads home', async ({ page }) => {
    await page.goto('/no/such/page');
    const screen = page.getByTestId('not-found-screen');
    await expect(screen.getByRole('heading', { name: 'Page not found' })).toBeVisible();
    await screen.getByRole('button', { name: 'Back to home' }).click();
    expect(await pathnameOf(page)).toBe('/');
    await expect(page.locator('[data-screen=\"(app)/(tabs)/index\"]')).toBeVisible();
  });

  test('a modal opened by its address is drawn over the home screen and closes to it', async ({ page }) => {
    await page.goto('/class-form');
    const dialog = page.getByRole('dialog');
    await expect(dialog.locator('[data-screen="class-form"]')).toBeVisible();
    await expect(page.locator('[data-screen="(app)/(tabs)/index"]')).toBeAttached();
    const box = await dialog.boundingBox();
    expect(box?.width).toBeCloseTo(Math.min(850, 1024 * 0.9), 0);

    await page.getByTestId('modal-overlay').click({ position: { x: 5, y: 5 } });
    await expect(page.getByRole('dialog')).toHaveCount(0);
    expect(await pathnameOf(page)).toBe('/');
  });
});

test.describe('drawing errors', () => {
  test('show the error screen; retry draws the screen again once the fault is gone', async ({
    page,
    useClientHooks,
  }) => {
    await useClientHooks({ signedIn: true, renderFaultPath: '/feed' });
    await page.goto('/feed');
    const errorScreen = page.getByTestId('error-screen');
    await expect(errorScreen.getByRole('heading', { name: 'Oops!' })).toBeVisible();

    await page.evaluate(() => {
      (window as unknown as { __MATWISE_E2E__: object }).__MATWISE_E2E__ = { signedIn: true };
    });
    await errorScreen.getByRole('button', { name: 'Try again' }).click();
    await expect(page.locator('[data-screen=\"(app)/(tabs)/feed\"]')).toBeVisible();
  });

  test('the error screen leads home', async ({ page, useClientHooks }) => {
    await useClientHooks({ signedIn: true, renderFaultPath: '/discover' });
    await page.goto('/discover');
    await page.getByTestId('error-screen').getByRole('button', { name: 'Back to home' }).click();
    await expect(page.locator('[data-screen=\"(app)/(tabs)/index\"]')).toBeVisible();
    expect(await pathnameOf(page)).toBe('/');
  });
});
