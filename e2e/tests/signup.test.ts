import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { APIRequestContext, Page } from '@playwright/test';
import { signUp, type Account } from '../support/accounts';
import { expect, pathnameOf, test } from '../support/fixtures';

const PASSWORD = 'Kimura-Grip-2041!';

/** The path and query of the newest link to `path` mailed to this address, once the server has written it. */
async function mailedLink(email: string, path: string): Promise<string> {
  const folder = join(process.env.MATWISE_E2E_DATA_DIR ?? '', 'mail');
  const pattern = new RegExp(`https?://[^/\\s]+(/${path}\\?[A-Za-z0-9=&%._~-]+)`);
  let found: string | null = null;
  await expect
    .poll(() => {
      let names: string[] = [];
      try {
        names = readdirSync(folder).filter((name) => name.endsWith('.eml')).sort().reverse();
      } catch {
        return null;
      }
      for (const name of names) {
        const raw = readFileSync(join(folder, name), 'utf8');
        if (!raw.includes(`To: ${email}`)) continue;
        found = pattern.exec(raw)?.[1] ?? null;
        if (found) return found;
      }
      return null;
    })
    .not.toBeNull();
  return found!;
}

async function me(request: APIRequestContext, account: Account) {
  const signIn = await request.post('/api/auth/login', { data: { login: account.email, password: account.password } });
  expect(signIn.status(), await signIn.text()).toBe(200);
  const headers = { Authorization: `Bearer ${(await signIn.json()).data.access_token}` };
  return (await (await request.get('/api/users/me', { headers })).json()).data;
}

/** The fields both sign-up forms share. */
async function fillAccount(page: Page, account: Account, firstName: string) {
  await page.getByLabel('First name').fill(firstName);
  await page.getByLabel('Last name').fill('Moreau');
  await page.getByLabel('Email').fill(account.email);
  await page.getByLabel('Phone').fill('0611223344');
  await page.getByLabel('Password', { exact: true }).fill(account.password);
  await expect(page.locator('li[data-met="true"]')).toHaveCount(4);
  // The picker opens on 15 July 2000.
  await page.getByRole('button', { name: /Date of birth|Select a date/ }).first().click();
  await page.getByRole('dialog').getByRole('button', { name: 'Confirm' }).click();
}

test.describe('sign-up and mailed links', () => {
  test('a newcomer signs up from the sign-in screen and verifies the address by the mailed link', async ({ page, request }) => {
    const account = { email: `newcomer-${Date.now()}@e2e.example`, password: PASSWORD };
    await page.goto('/login');
    await page.getByRole('button', { name: 'Create an account' }).click();
    await expect.poll(() => pathnameOf(page)).toBe('/onboarding-signup');
    await page.getByRole('button', { name: /Join an academy/ }).click();
    await expect.poll(() => pathnameOf(page)).toBe('/signup');

    // Everything missing is reported before anything is sent.
    await page.getByRole('button', { name: 'Create my account' }).click();
    await expect(page.getByText('First name is required')).toBeVisible();
    await expect(page.getByText('Gender is required')).toBeVisible();

    await expect(page.getByText('At least one graduation is required')).toBeVisible();

    await fillAccount(page, account, 'Inès');
    await page.getByLabel('Gender').selectOption('female');
    await page.getByLabel('Weight category').selectOption('pluma');
    // Her belts are entered before the account exists, and wait for it.
    await page.getByRole('button', { name: 'Add a graduation' }).click();
    await page.getByRole('button', { name: 'Sport' }).click();
    await page.getByRole('option', { name: 'Brazilian Jiu-Jitsu' }).click();
    await page.getByRole('button', { name: 'Belt' }).click();
    await page.getByRole('tab', { name: 'Adult' }).click();
    await page.getByRole('option', { name: 'Blue', exact: true }).click();
    await page.getByRole('button', { name: 'Date awarded *' }).click();
    await page.getByRole('dialog').getByRole('button', { name: 'Confirm' }).click();
    await page.getByRole('button', { name: 'Save' }).click();
    await expect(page.getByText('Brazilian Jiu-Jitsu — Blue')).toBeVisible();
    await expect(page.getByText('At least one graduation is required')).toBeHidden();
    // Signed up, the client starts again from its home with a page load.
    const restarted = page.waitForEvent('load', { timeout: 15_000 });
    await page.getByRole('button', { name: 'Create my account' }).click();
    await restarted;

    const link = await mailedLink(account.email, 'verify-email');
    await page.goto(link);
    await expect(page.getByRole('heading', { name: 'Email verified!' })).toBeVisible();
    // The one-time token leaves the address bar once read.
    expect(page.url()).not.toContain('token=');
    await expect(page.getByRole('button', { name: 'Continue' })).toBeVisible();
    const record = await me(request, account);
    expect(record).toMatchObject({
      status: 'verified',
      firstName: 'Inès',
      gender: 'female',
      weightCategory: 'pluma',
      beltColor: 'Blue',
    });

    // The link is spent.
    await page.goto(link);
    await expect(page.getByText('This verification link has already been used.')).toBeVisible();
  });

  test('an owner registers an academy, which waits as a draft', async ({ page, request }) => {
    const account = { email: `owner-${Date.now()}@e2e.example`, password: PASSWORD };
    await page.goto('/onboarding-signup');
    await page.getByRole('button', { name: /Create an academy/ }).click();
    await expect(page.getByRole('heading', { name: 'Welcome to Matwise' })).toBeVisible();
    await page.getByRole('button', { name: 'Get Started' }).click();
    await expect(page.getByRole('heading', { name: 'Create your account' })).toBeVisible();
    await fillAccount(page, account, 'Hugo');
    await page.getByRole('button', { name: 'Continue' }).click();

    await expect(page.getByRole('heading', { name: 'Your academy' })).toBeVisible({ timeout: 15_000 });
    const name = `Moreau BJJ ${Date.now()}`;
    await page.getByLabel('Academy name').fill(name);
    await page.getByLabel('Academy size').selectOption('10-50');
    await page.getByLabel('Website').fill('https://moreau-bjj.example');
    const entry = page.getByTestId('address-entry').first();
    await entry.getByLabel('Place name').fill('Main dojo');
    await entry.getByRole('button', { name: 'Choose an address' }).click();
    const dialog = page.getByRole('dialog', { name: 'Find an address' });
    await dialog.getByLabel('Street and number').fill('8 rue de la Paix');
    await dialog.getByLabel('City').fill('Nantes');
    await dialog.getByLabel('Postal code').fill('44000');
    await dialog.getByLabel('Country').fill('France');
    await dialog.getByRole('button', { name: 'Use this address' }).click();
    await page.getByRole('button', { name: 'Create my academy' }).click();

    await expect(page.getByRole('heading', { name: 'Congratulations!' })).toBeVisible({ timeout: 15_000 });
    await expect(page.getByText('Your academy is pending validation by our team (48h maximum).')).toBeVisible();
    await page.getByRole('button', { name: 'Enter the app' }).click();
    await expect.poll(() => pathnameOf(page)).not.toBe('/onboarding-signup');

    const record = await me(request, account);
    expect(record.academy).toMatchObject({ name, is_draft: true });
  });

  test('a forgotten password is reset by the mailed link and ends the older session', async ({ page, request }) => {
    const account = await signUp(request, 'forgetful');
    const older = await request.post('/api/auth/login', { data: { login: account.email, password: account.password } });
    const olderRefresh = (await older.json()).data.refresh_token as string;

    await page.goto('/login');
    await page.getByLabel('Email').fill(account.email);
    await page.getByRole('button', { name: 'Forgot password?' }).click();
    await expect.poll(() => pathnameOf(page)).toBe('/forgot-password');
    await expect(page.getByLabel('Email')).toHaveValue(account.email);
    await page.getByRole('button', { name: 'Send link' }).click();
    await expect(page.getByRole('heading', { name: 'Email sent!' })).toBeVisible();

    const link = await mailedLink(account.email, 'reset-password');
    await page.goto(link);
    await expect(page.getByRole('heading', { name: 'New password' })).toBeVisible();
    expect(page.url()).not.toContain('token=');
    await page.getByLabel('New password').fill('weak');
    await page.getByRole('button', { name: 'Reset password' }).click();
    await expect(page.getByText('Password must be at least 8 characters')).toBeVisible();
    await page.getByLabel('New password').fill(PASSWORD);
    // Signed in with the new password, the client starts again from its home with a page load.
    const restarted = page.waitForEvent('load', { timeout: 15_000 });
    await page.getByRole('button', { name: 'Reset password' }).click();
    await restarted;
    await expect.poll(() => pathnameOf(page)).toBe('/');

    const renewed = await request.post('/api/auth/refresh', { headers: { Authorization: `Bearer ${olderRefresh}` }, data: {} });
    expect(renewed.status()).toBe(401);
    const old = await request.post('/api/auth/login', { data: { login: account.email, password: account.password } });
    expect(old.status()).toBe(401);
    await me(request, { email: account.email, password: PASSWORD });
  });
});
