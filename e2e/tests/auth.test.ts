import { createHmac } from 'node:crypto';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { APIRequestContext, Page } from '@playwright/test';
import { signUp } from '../support/accounts';
import { expect, pathnameOf, test } from '../support/fixtures';

interface Account {
  email: string;
  password: string;
  /** Base32 TOTP secret, for the account with the second factor on. */
  secret?: string;
}

// --- TOTP (RFC 6238: HMAC-SHA1, 30 s steps, 6 digits), as an authenticator app computes it.

function base32Decode(text: string): Buffer {
  const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ234567';
  let bits = '';
  for (const char of text.replace(/=+$/, '').toUpperCase()) {
    const value = alphabet.indexOf(char);
    if (value < 0) throw new Error(`not base32: ${char}`);
    bits += value.toString(2).padStart(5, '0');
  }
  const bytes: number[] = [];
  for (let i = 0; i + 8 <= bits.length; i += 8) bytes.push(parseInt(bits.slice(i, i + 8), 2));
  return Buffer.from(bytes);
}

function totp(secret: string, step = Math.floor(Date.now() / 30_000)): string {
  const counter = Buffer.alloc(8);
  counter.writeBigUInt64BE(BigInt(step));
  const digest = createHmac('sha1', base32Decode(secret)).update(counter).digest();
  const offset = digest[digest.length - 1] & 0x0f;
  const value = (digest.readUInt32BE(offset) & 0x7fffffff) % 1_000_000;
  return String(value).padStart(6, '0');
}

// --- Accounts: the demo accounts when the server made them (MATWISE_DEMO_DATA=1),
// else two accounts made here through the API.

function demoAccounts(): { student: Account; mfa: Account } | null {
  const dataDir = process.env.MATWISE_E2E_DATA_DIR;
  const sheet = dataDir ? join(dataDir, 'demo-accounts.txt') : '';
  if (!sheet || !existsSync(sheet)) return null;
  const text = readFileSync(sheet, 'utf8');
  const account = (email: string): Account => {
    const block = text.slice(text.indexOf(`e-mail    ${email}`));
    const password = /password\s+(\S+)/.exec(block)?.[1];
    if (!password) throw new Error(`no password for ${email} in ${sheet}`);
    const secret = /two-factor secret\s+([A-Z2-7]+)/.exec(block.split('\n\n')[0])?.[1];
    return { email, password, secret };
  };
  return { student: account('student@matwise.example'), mfa: account('mfa@matwise.example') };
}

async function turnOnSecondFactor(request: APIRequestContext, account: Account): Promise<Account> {
  const signIn = await request.post('/api/auth/login', { data: { login: account.email, password: account.password } });
  const token = (await signIn.json()).data.access_token as string;
  const headers = { Authorization: `Bearer ${token}` };
  const setup = await request.post('/api/auth/mfa/setup', { headers });
  const secret = (await setup.json()).data.secret as string;
  // The previous step's code, so the sign-in under test can use the current one. When
  // the step changes between reading the clock and the server's check, that code is
  // two steps old and refused: the second try reads the clock again.
  let verify = null;
  for (let attempt = 0; attempt < 2; attempt += 1) {
    verify = await request.post('/api/auth/mfa/verify-setup', {
      headers,
      data: { code: totp(secret, Math.floor(Date.now() / 30_000) - 1), password: account.password },
    });
    if (verify.ok()) break;
  }
  expect(verify?.status(), await verify?.text()).toBe(200);
  return { ...account, secret };
}

async function accounts(request: APIRequestContext): Promise<{ student: Account; mfa: Account }> {
  const demo = demoAccounts();
  if (demo) return demo;
  return { student: await signUp(request, 'student'), mfa: await turnOnSecondFactor(request, await signUp(request, 'mfa')) };
}

// --- Journeys.

async function signInWithPassword(page: Page, account: Account) {
  await page.goto('/login');
  await page.getByLabel('Email').fill(account.email);
  await page.getByLabel('Password', { exact: true }).fill(account.password);
  await page.getByRole('button', { name: 'Log in' }).click();
}

async function expectHomeTab(page: Page) {
  await expect(page.locator('[data-screen="(app)/(tabs)/index"]')).toBeVisible();
  expect(await pathnameOf(page)).toBe('/');
}

test.describe('sign-in', () => {
  test('with a password lands on the tabs; signing out lands on the sign-in screen', async ({ page, request }) => {
    const { student } = await accounts(request);
    await signInWithPassword(page, student);
    await expectHomeTab(page);

    // The analytics question comes once the user is inside the app.
    await page.getByRole('button', { name: 'No thanks' }).click();

    // The session survives a reload.
    await page.reload();
    await expectHomeTab(page);

    // The environment page signs out before it restarts (the profile tab's button comes later).
    await page.goto('/environment-switcher');
    await page.getByRole('radio', { name: /Dev/ }).click();
    await page.getByRole('button', { name: 'Appliquer' }).click();
    await expect(page).toHaveURL(/\/login$/);
    await expect(page.getByRole('heading', { name: 'Login' })).toBeVisible();

    await page.goto('/');
    await expect(page).toHaveURL(/\/login$/);
    const stored = await page.evaluate(() => localStorage.getItem('matwise-auth-storage'));
    expect(JSON.parse(stored ?? '{}').state).toMatchObject({ token: null, refreshToken: null, isLoggingOut: false });
  });

  test('with the second factor asks for the authenticator code, then lands on the tabs', async ({ page, request }) => {
    const { mfa } = await accounts(request);
    expect(mfa.secret).toBeTruthy();
    await signInWithPassword(page, mfa);

    await expect(page).toHaveURL(/\/mfa-verify$/);
    await expect(page.getByRole('heading', { name: 'Two-step verification' })).toBeVisible();
    // Nothing is stored before the second factor is passed.
    expect(await page.evaluate(() => localStorage.getItem('matwise-auth-storage'))).not.toContain('"token":"');

    // A complete code is sent by itself.
    await page.getByRole('textbox').fill(totp(mfa.secret!));
    await expectHomeTab(page);
  });

  test('turning the second factor on asks for the current password first', async ({ page, request }) => {
    const student = await signUp(request, 'mfa-on');
    await signInWithPassword(page, student);
    await expectHomeTab(page);
    await page.getByRole('button', { name: 'No thanks' }).click();

    await page.goto('/mfa-setup');
    const secret = (await page.locator('p', { hasText: /^[A-Z2-7]{16,}$/ }).textContent())!.trim();
    await page.getByRole('button', { name: 'Continue' }).click();

    const password = page.getByLabel('Current password');
    await password.fill('not-the-password');
    await page.getByRole('textbox', { name: 'Verify setup' }).fill(totp(secret));
    await expect(page.getByText('The password is incorrect.')).toBeVisible();

    // The code stays typed: the right password and the button finish.
    await password.fill(student.password);
    await page.getByRole('button', { name: 'Verify' }).click();
    await expect(page.getByRole('heading', { name: 'Setup successful!' })).toBeVisible();
  });

  test('a wrong password is refused with its text', async ({ page, request }) => {
    const { student } = await accounts(request);
    await signInWithPassword(page, { ...student, password: 'not-the-password' });
    await expect(page.getByRole('alert')).toContainText('Incorrect email or password');
    expect(await pathnameOf(page)).toBe('/login');
  });
});

test.describe('session renewal', () => {
  test('an access token the server no longer accepts is renewed without the user noticing', async ({ page, request }) => {
    const { student } = await accounts(request);
    await signInWithPassword(page, student);
    await expectHomeTab(page);
    await page.getByRole('button', { name: 'No thanks' }).click();

    // Spoil the stored access token's signature: the server answers 401 to it,
    // and the client has only the refresh cookie to renew with.
    const spoiled = await page.evaluate(() => {
      const stored = JSON.parse(localStorage.getItem('matwise-auth-storage') ?? '{}');
      const token: string = stored.state.token;
      stored.state.token = `${token.slice(0, -4)}${token.endsWith('AAAA') ? 'BBBB' : 'AAAA'}`;
      localStorage.setItem('matwise-auth-storage', JSON.stringify(stored));
      return stored.state.token as string;
    });

    const renewal = page.waitForResponse((response) => response.url().includes('/api/auth/refresh'));
    const me = page.waitForResponse(
      (response) => response.url().includes('/api/users/me') && response.request().headers().authorization !== `Bearer ${spoiled}`,
    );
    await page.reload();
    expect((await renewal).status()).toBe(200);
    expect((await me).status()).toBe(200);

    await expectHomeTab(page);
    const token = await page.evaluate(() => JSON.parse(localStorage.getItem('matwise-auth-storage') ?? '{}').state.token);
    expect(token).toBeTruthy();
    expect(token).not.toBe(spoiled);
  });

  test('a session the server no longer renews ends at the sign-in screen with "Session expired"', async ({ page, request }) => {
    const { student } = await accounts(request);
    await signInWithPassword(page, student);
    await expectHomeTab(page);
    await page.getByRole('button', { name: 'No thanks' }).click();

    // No refresh cookie and a spoiled access token: the server refuses both.
    await page.context().clearCookies();
    await page.evaluate(() => {
      const stored = JSON.parse(localStorage.getItem('matwise-auth-storage') ?? '{}');
      const token: string = stored.state.token;
      stored.state.token = `${token.slice(0, -4)}${token.endsWith('AAAA') ? 'BBBB' : 'AAAA'}`;
      localStorage.setItem('matwise-auth-storage', JSON.stringify(stored));
    });
    const refusal = page.waitForResponse((response) => response.url().includes('/api/auth/refresh'));
    await page.reload();
    expect((await refusal).status()).toBe(401);

    // The restart reloads the page at /login; the alert is drawn after it, not wiped by it.
    await expect(page).toHaveURL(/\/login$/);
    const alert = page.getByRole('alertdialog', { name: 'Session expired' });
    await expect(alert).toContainText('Your session has expired. Please log in again.');
    await page.screenshot({ path: 'test-results/session-expired-login.png' });
    await alert.getByRole('button', { name: 'OK' }).click();
    await expect(alert).toBeHidden();

    // Shown once: the next start at /login has nothing to say.
    await page.reload();
    await expect(page.getByRole('heading', { name: 'Login' })).toBeVisible();
    await expect(page.getByRole('alertdialog')).toHaveCount(0);
  });
});
