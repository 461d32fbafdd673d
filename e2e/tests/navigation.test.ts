import type { APIRequestContext, Page } from '@playwright/test';
import { signUp } from '../support/accounts';
import { expect, pathnameOf, test } from '../support/fixtures';

async function signIn(page: Page, account: { email: string; password: string }) {
  await page.goto('/login');
  await page.getByLabel('Email').fill(account.email);
  await page.getByLabel('Password', { exact: true }).fill(account.password);
  await page.getByRole('button', { name: 'Log in' }).click();
  await expect(page.locator('[data-screen="(app)/(tabs)/index"]')).toBeVisible();
  await page.getByRole('button', { name: 'No thanks' }).click();
}

test.describe('side navigation at the window\'s default size', () => {
  test('a student moves between every tab through the side navigation and opens the palette with Ctrl+K', async ({ page, request }) => {
    await page.setViewportSize({ width: 1024, height: 768 });
    await signIn(page, await signUp(request, 'nav', { firstName: 'Nina', lastname: 'Navigator' }));

    const nav = page.getByTestId('side-navigation');
    await expect(nav.locator('[data-nav-item]')).toHaveCount(5);
    const tabs = [
      { name: 'Academy', path: '/feed', screen: '(app)/(tabs)/feed' },
      { name: 'Competitions', path: '/discover', screen: '(app)/(tabs)/discover' },
      { name: 'Ranking', path: '/classement', screen: '(app)/(tabs)/classement' },
      { name: 'Profile', path: '/profil', screen: '(app)/(tabs)/profil' },
      { name: 'Schedule', path: '/', screen: '(app)/(tabs)/index' },
    ];
    for (const tab of tabs) {
      const link = nav.getByRole('link', { name: tab.name, exact: true });
      await link.click();
      await expect(page.locator(`[data-screen="${tab.screen}"]`)).toBeVisible();
      await expect.poll(() => pathnameOf(page)).toBe(tab.path);
      await expect(link).toHaveAttribute('aria-current', 'page');
      await expect(nav.locator('[aria-current="page"]')).toHaveCount(1);
    }

    // Keyboard only: the entries are reachable with Tab and open with Enter.
    await nav.getByRole('link', { name: 'Schedule', exact: true }).focus();
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await expect(page).toHaveURL(/\/feed$/);

    await page.keyboard.press('Control+k');
    const palette = page.getByRole('dialog', { name: 'Command palette' });
    await expect(palette).toBeVisible();
    await expect(palette.getByRole('combobox')).toBeFocused();
    await expect(palette.getByRole('option')).toHaveCount(8);
    await page.keyboard.type('leader');
    await expect(palette.getByRole('option')).toHaveText(['Ranking']);
    await page.keyboard.press('Enter');
    await expect(palette).toHaveCount(0);
    await expect(page).toHaveURL(/\/classement$/);

    await page.keyboard.press('Control+k');
    await expect(palette).toBeVisible();
    await page.keyboard.press('Escape');
    await expect(palette).toHaveCount(0);
  });
});
