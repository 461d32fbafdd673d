import { expect, test } from '../support/fixtures';

test.describe('layout modes', () => {
  test.beforeEach(async ({ useClientHooks }) => {
    await useClientHooks({ signedIn: true });
  });

  test('767 wide is mobile: the bottom tab bar with a student\'s five tabs, no side navigation', async ({ page }) => {
    await page.setViewportSize({ width: 767, height: 800 });
    await page.goto('/');
    const bar = page.getByTestId('bottom-tab-bar');
    await expect(bar).toBeVisible();
    await expect(bar.getByRole('tab')).toHaveText(['Schedule', 'Academy', 'Competitions', 'Ranking', 'Profile']);
    await expect(bar.getByRole('tab', { selected: true })).toHaveAttribute('data-tab', 'index');
    await expect(page.getByTestId('side-navigation')).toHaveCount(0);
  });

  test('768 wide is tablet: a 72-wide side navigation without collapse button', async ({ page }) => {
    await page.setViewportSize({ width: 768, height: 800 });
    await page.goto('/');
    const nav = page.getByTestId('side-navigation');
    await expect(nav).toBeVisible();
    await expect.poll(async () => (await nav.boundingBox())?.width).toBe(72);
    await expect(page.getByTestId('sidebar-collapse-button')).toHaveCount(0);
    await expect(page.getByTestId('bottom-tab-bar')).toHaveCount(0);
  });

  test('1264 wide is desktop: a 244-wide side navigation that collapses to 72 and stays so', async ({ page }) => {
    await page.setViewportSize({ width: 1264, height: 800 });
    await page.goto('/');
    const nav = page.getByTestId('side-navigation');
    await expect.poll(async () => (await nav.boundingBox())?.width).toBe(244);

    await page.getByRole('button', { name: 'Collapse sidebar' }).click();
    await expect.poll(async () => (await nav.boundingBox())?.width).toBe(72);
    await page.reload();
    await expect(page.getByRole('button', { name: 'Expand sidebar' })).toBeVisible();
    await expect.poll(async () => (await nav.boundingBox())?.width).toBe(72);
  });

  test('pressing a tab moves to its screen and the indicator under it', async ({ page }) => {
    await page.setViewportSize({ width: 375, height: 700 });
    await page.goto('/');
    await page.getByRole('tab', { name: /^Ranking/ }).click();
    await expect(page).toHaveURL(/\/classement$/);
    await expect(page.getByRole('tab', { selected: true })).toHaveAttribute('data-tab', 'classement');
  });

  test('the owner area splits into menu and screen on wide windows only', async ({ page }) => {
    await page.setViewportSize({ width: 1024, height: 768 });
    await page.goto('/owner/dashboard');
    const menu = page.getByTestId('owner-side-menu');
    await expect(menu).toHaveAttribute('data-scroll-isolated', 'true');
    expect((await menu.boundingBox())?.width).toBeGreaterThanOrEqual(280);

    await page.setViewportSize({ width: 375, height: 700 });
    await expect(page.getByTestId('owner-side-menu')).toHaveCount(0);
    await expect(page.locator('[data-screen=\"(app)/owner/dashboard\"]')).toBeVisible();
  });
});
