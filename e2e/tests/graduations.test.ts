import type { APIRequestContext, Page } from '@playwright/test';
import { signUp, type Account } from '../support/accounts';
import { expect, test } from '../support/fixtures';

/** The analytics question was answered earlier on this machine, so its prompt stays closed. */
async function answerAnalyticsPrompt(page: Page) {
  await page.addInitScript(() => {
    window.localStorage.setItem(
      'matwise-analytics-consent',
      JSON.stringify({ state: { hasConsented: false, consentedAt: new Date().toISOString() }, version: 0 }),
    );
  });
}

async function signIn(page: Page, account: Account) {
  await page.goto('/login');
  await page.getByLabel('Email').fill(account.email);
  await page.getByLabel('Password', { exact: true }).fill(account.password);
  await page.getByRole('button', { name: 'Log in' }).click();
}

/** What the server calls jiu-jitsu and its blue belt in English, as the form will list them. */
async function blueBeltNames(request: APIRequestContext): Promise<{ sport: string; belt: string }> {
  const sports = await request.get('/api/sports?lang=en');
  expect(sports.status(), await sports.text()).toBe(200);
  const sport = ((await sports.json()).data as Array<{ slug: string; name: string }>).find((entry) => entry.slug === 'jjb');
  expect(sport, 'the jjb sport').toBeTruthy();
  const grades = await request.get('/api/sports/jjb/grades?lang=en');
  const list = ((await grades.json()).data ?? []) as Array<{ code: string; name: string; stripes?: number }>;
  const blue = list.find((grade) => grade.code === 'Blue' && !grade.stripes);
  return { sport: sport!.name, belt: blue?.name ?? 'Blue' };
}

test('a student records his blue belt with two stripes and sees it on his history', async ({ page, request }) => {
  // Sign-up, sign-in and a whole form: more than the default allowance on a busy machine.
  test.slow();
  const account = await signUp(request, 'graduate');
  await answerAnalyticsPrompt(page);
  const names = await blueBeltNames(request);
  await signIn(page, account);
  await expect(page).not.toHaveURL(/\/login/);

  // His own history is one link away from the profile tab.
  await page.getByRole('link', { name: 'Profile' }).click();
  await page.getByRole('link', { name: /My belt history/ }).click();
  await expect(page).toHaveURL(/\/graduation-history\/\d+$/);
  await expect(page.getByText('No graduations', { exact: true })).toBeVisible();
  await page.getByRole('button', { name: 'Add my first graduation' }).click();

  await page.getByRole('button', { name: 'Sport' }).click();
  await page.getByRole('option', { name: names.sport }).click();
  const belt = page.getByRole('button', { name: 'Belt' });
  await expect(belt).toBeEnabled();
  await belt.click();
  await page.getByRole('tab', { name: 'Adult' }).click();
  await page.getByRole('option', { name: names.belt, exact: true }).click();
  await page.getByRole('radiogroup', { name: 'Stripes' }).getByRole('radio', { name: '2' }).click();
  await page.getByRole('button', { name: 'Date awarded *' }).click();
  await page.getByRole('dialog').getByRole('button', { name: 'Confirm' }).click();
  await page.getByLabel('Awarded by').fill('Professor Helio');
  await page.getByRole('button', { name: 'Save' }).click();

  await expect(page).toHaveURL(/\/graduation-history\/\d+$/);
  const entry = page.getByTestId('graduation-entry');
  await expect(entry).toHaveCount(1);
  await expect(entry).toContainText(`${names.belt} · 2 stripes`);
  await expect(entry).toContainText('Awarded by Professor Helio');
  await expect(entry.getByTestId('belt-ring')).toHaveCSS('border-top-color', 'rgb(59, 130, 246)');

  // Still there once the page is loaded afresh from the server.
  await page.reload();
  await expect(page.getByTestId('graduation-entry')).toContainText(`${names.belt} · 2 stripes`);
});
