import { expect, rememberEarlierSignIn, test } from '../support/fixtures';

test.describe('sign-in gates', () => {
  test('a visitor who never signed in is sent to the sign-up choice', async ({ page }) => {
    await page.goto('/owner/users');
    await expect(page).toHaveURL(/\/onboarding-signup$/);
  });

  test('a visitor who signed in before on this machine is sent to sign-in', async ({ page }) => {
    await rememberEarlierSignIn(page);
    await page.goto('/owner/users');
    await expect(page).toHaveURL(/\/login$/);
  });

  test('group-prefixed addresses lose their groups', async ({ page }) => {
    await page.goto('/(auth)/forgot-password');
    await expect(page).toHaveURL(/\/forgot-password$/);
    await expect(page.locator('[data-screen=\"(auth)/forgot-password\"]')).toBeVisible();
  });

  test('a signed-in user opening the sign-in screen lands on the tabs, but may open e-mail verification', async ({
    page,
    useClientHooks,
  }) => {
    await useClientHooks({ signedIn: true });
    await page.goto('/login');
    await expect(page).toHaveURL(/\/$/);
    await expect(page.locator('[data-screen=\"(app)/(tabs)/index\"]')).toBeVisible();

    await page.goto('/verify-email');
    await expect(page.locator('[data-screen=\"(auth)/verify-email\"]')).toBeVisible();
    await expect(page).toHaveURL(/\/verify-email$/);
  });
});
