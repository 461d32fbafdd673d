import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { APIRequestContext, Page } from '@playwright/test';
import { signUp, type Account } from '../support/accounts';
import { expect, pathnameOf, rememberEarlierSignIn, test } from '../support/fixtures';
import { serverCommand } from '../support/serverCommand';

async function tokenOf(request: APIRequestContext, account: Account): Promise<string> {
  const answer = await request.post('/api/auth/login', { data: { login: account.email, password: account.password } });
  expect(answer.status(), await answer.text()).toBe(200);
  return (await answer.json()).data.access_token as string;
}

const place = (name: string, isPrimary: boolean) => ({
  name,
  place_id: `MANUAL_${Date.now()}`,
  is_primary: isPrimary,
  formatted_address: '12 rue Garibaldi, 69003 Lyon, France',
  latitude: 0,
  longitude: 0,
  street_number: '',
  street_name: '12 rue Garibaldi',
  city: 'Lyon',
  postal_code: '69003',
  country: 'France',
  country_code: '',
});

/** An approved academy made through the API, and its join code. */
async function approvedAcademy(request: APIRequestContext): Promise<{ id: number; code: string; name: string; owner: Account }> {
  const owner = await signUp(request, 'owner', { phoneNumber: '+33600000000' });
  const headers = { Authorization: `Bearer ${await tokenOf(request, owner)}` };
  const name = `Lyon BJJ ${Date.now()}`;
  const created = await request.post('/api/academies/draft', {
    headers,
    data: { name, size: '10-50', website: 'https://lyon-bjj.example', addresses: [place('Main dojo', true)] },
  });
  expect(created.status(), await created.text()).toBe(201);
  const id = (await created.json()).data.id as number;
  serverCommand('academy', 'approve', String(id));
  const academy = await request.get(`/api/academies/${id}`, { headers });
  return { id, name, owner, code: (await academy.json()).data.join_code as string };
}

async function signIn(page: Page, account: Account) {
  await page.goto('/login');
  await page.getByLabel('Email').fill(account.email);
  await page.getByLabel('Password', { exact: true }).fill(account.password);
  await page.getByRole('button', { name: 'Log in' }).click();
}

/** The invitation token in the newest e-mail to this address, from the mail folder the server writes. */
function invitationTokenFor(email: string): string | null {
  const folder = join(process.env.MATWISE_E2E_DATA_DIR ?? '', 'mail');
  let names: string[];
  try {
    names = readdirSync(folder).filter((name) => name.endsWith('.eml')).sort().reverse();
  } catch {
    return null;
  }
  for (const name of names) {
    const raw = readFileSync(join(folder, name), 'utf8');
    if (!raw.includes(email)) continue;
    // The text part may be plain or base64; look in both.
    const decoded = raw
      .split(/\r?\n\r?\n/)
      .map((part) => Buffer.from(part.replace(/\s+/g, ''), 'base64').toString('utf8'))
      .join('\n');
    const found = /accept-invitation\?token=([A-Za-z0-9._~%-]+)/.exec(`${raw}\n${decoded}`);
    if (found) return decodeURIComponent(found[1]);
  }
  return null;
}

// A 2x2 PNG: the client turns it into the JPEG it uploads.
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR4nGP4z8AARAwQCgAf7gP9i18U1AAAAABJRU5ErkJggg==',
  'base64',
);

async function declineAnalytics(page: Page) {
  await page.getByRole('button', { name: 'No thanks' }).click();
}

test.describe('academies', () => {
  test('a student opens a join link signed out, signs in, joins with the code and waits for approval', async ({ page, request }) => {
    const academy = await approvedAcademy(request);
    const student = await signUp(request, 'student');
    await rememberEarlierSignIn(page);

    // The link a QR code or a shared message opens, before signing in.
    await page.goto(`/join-academy?code=${academy.code}`);
    await expect(page).not.toHaveURL(/join-academy/);
    await signIn(page, student);
    await expect(page).toHaveURL(/\/join-academy\?code=/);
    await expect(page.getByLabel('Academy code')).toHaveValue(academy.code);

    // Too short a code is refused before anything is sent.
    await page.getByLabel('Academy code').fill('ab');
    await page.getByRole('button', { name: 'Join', exact: true }).click();
    await expect(page.getByText('Code must be at least 4 characters')).toBeVisible();

    await page.getByLabel('Academy code').fill(`  ${academy.code.toLowerCase()} `);
    await page.getByRole('button', { name: 'Join', exact: true }).click();
    await expect(page.getByRole('heading', { name: 'Request sent!' })).toBeVisible();
    await expect(page.getByText(`Your request to join ${academy.name} has been sent.`)).toBeVisible();
    await page.screenshot({ path: 'test-results/academies-join-sent.png' });

    await page.getByRole('button', { name: 'OK' }).click();
    await expect.poll(() => pathnameOf(page)).toBe('/');
    await declineAnalytics(page);
    await expect(page.getByRole('heading', { name: 'Pending validation' })).toBeVisible();
    await page.screenshot({ path: 'test-results/academies-pending.png' });

    const token = await tokenOf(request, student);
    const me = await (await request.get('/api/users/me', { headers: { Authorization: `Bearer ${token}` } })).json();
    expect(me.data.user_roles).toEqual([expect.objectContaining({ academy_id: academy.id, status: 'pending_for_approval' })]);
  });

  test('an owner creates an academy with two places, the second one primary', async ({ page, request }) => {
    const owner = await signUp(request, 'creator');
    await rememberEarlierSignIn(page);
    await signIn(page, owner);
    await declineAnalytics(page);
    await expect(page.getByRole('heading', { name: 'Join an academy' })).toBeVisible();
    await page.getByRole('button', { name: 'Create my academy' }).click();
    expect(await pathnameOf(page)).toBe('/create-academy');
    const form = page.getByRole('dialog').filter({ has: page.getByRole('heading', { name: 'Create my academy' }) });
    const submit = form.getByRole('button', { name: 'Create my academy' });

    // Everything missing is reported at once.
    await submit.click();
    await expect(page.getByText('Name is required', { exact: true })).toBeVisible();
    await expect(page.getByText('Academy size is required')).toBeVisible();
    await expect(page.getByText('At least one link is required (website, Instagram, or Facebook)')).toBeVisible();
    await expect(page.getByText('You must select an address')).toBeVisible();
    await expect(page.getByText('Phone number is required')).toBeVisible();

    const name = `Garibaldi Jiu-Jitsu ${Date.now()}`;
    await form.getByLabel('Academy name').fill(name);
    await form.getByLabel('Academy size').selectOption('10-50');
    await form.getByLabel('Instagram').fill('@garibaldi_bjj');

    const entries = form.getByTestId('address-entry');
    const choosePlace = async (index: number, street: string) => {
      await entries.nth(index).getByRole('button', { name: 'Choose an address' }).click();
      // No place search key in this build: the address is typed by hand.
      const dialog = page.getByRole('dialog', { name: 'Find an address' });
      await expect(dialog.getByText('Address search is not available here')).toBeVisible();
      await dialog.getByLabel('Street and number').fill(street);
      await dialog.getByLabel('City').fill('Lyon');
      await dialog.getByLabel('Postal code').fill('69003');
      await dialog.getByLabel('Country').fill('France');
      await dialog.getByRole('button', { name: 'Use this address' }).click();
      await expect(entries.nth(index).getByText(`${street}, 69003 Lyon, France`)).toBeVisible();
    };
    await entries.nth(0).getByLabel('Place name').fill('Main dojo');
    await choosePlace(0, '12 rue Garibaldi');
    await form.getByRole('button', { name: 'Add a place' }).click();
    await entries.nth(1).getByLabel('Place name').fill('Second room');
    await choosePlace(1, '3 place Bellecour');
    await entries.nth(1).getByRole('button', { name: 'Set as primary' }).click();
    await expect(entries.nth(0).getByRole('button', { name: 'Set as primary' })).toBeVisible();

    await form.getByLabel('Your phone number').fill('+33611223344');
    await page.screenshot({ path: 'test-results/academies-create-form.png', fullPage: true });
    await submit.click();
    await expect(page.getByRole('heading', { name: 'Academy created!' })).toBeVisible();

    const headers = { Authorization: `Bearer ${await tokenOf(request, owner)}` };
    const me = (await (await request.get('/api/users/me', { headers })).json()).data;
    expect(me.phoneNumber).toBe('+33611223344');
    expect(me.academy).toMatchObject({ name, is_draft: true, instagram_url: 'https://www.instagram.com/garibaldi_bjj' });
    const addresses = (me.academy.addresses as { name: string; is_primary: boolean; city: string }[])
      .map(({ name: placeName, is_primary, city }) => ({ name: placeName, is_primary, city }))
      .sort((a, b) => a.name.localeCompare(b.name));
    expect(addresses).toEqual([
      { name: 'Main dojo', is_primary: false, city: 'Lyon' },
      { name: 'Second room', is_primary: true, city: 'Lyon' },
    ]);

    await page.getByRole('button', { name: 'OK' }).click();
    await expect(page.getByRole('heading', { name: 'Academy requested' })).toBeVisible();
  });

  test('the owner of an approved academy edits it and opens its public page', async ({ page, request }) => {
    const academy = await approvedAcademy(request);
    await rememberEarlierSignIn(page);
    await signIn(page, academy.owner);
    await declineAnalytics(page);

    await page.goto('/owner/academy-edit');
    await expect(page.getByTestId('join-code')).toHaveText(academy.code);
    await expect(page.getByLabel('Academy name')).toHaveValue(academy.name);
    await page.getByLabel('Academy e-mail').fill('contact@lyon');
    await page.getByRole('button', { name: 'Save' }).click();
    await expect(page.getByText('Invalid email')).toBeVisible();
    await page.getByLabel('Academy e-mail').fill('contact@lyon-bjj.example');
    await page.getByLabel('Facebook').fill('lyonbjj');
    await page.getByRole('button', { name: 'Save' }).click();
    await expect(page.getByText('The academy has been successfully updated.')).toBeVisible();
    await page.getByRole('button', { name: 'OK' }).click();
    await page.screenshot({ path: 'test-results/academies-edit.png', fullPage: true });

    await page.goto('/owner/public-page');
    await page.getByRole('switch', { name: 'Public page' }).check();
    await expect(page.getByText('Please note that deactivation may take up to 1 hour to take effect.')).toBeVisible();
    await page.getByRole('switch', { name: 'Pricing' }).uncheck();
    await page.getByRole('button', { name: 'Save' }).click();
    await expect(page.getByText('Settings updated')).toBeVisible();
    await page.screenshot({ path: 'test-results/academies-public-page.png', fullPage: true });

    // Its only place cannot be deleted, and is already the primary one.
    await page.goto('/owner/addresses');
    await expect(page.getByText('1 address', { exact: true })).toBeVisible();
    await page.getByRole('button', { name: /Main dojo/ }).click();
    await page.getByRole('button', { name: 'Set as primary' }).click();
    await expect(page.getByText('This address is already the primary address.')).toBeVisible();
    await page.getByRole('button', { name: 'OK' }).click();
    await page.getByRole('button', { name: 'Delete' }).click();
    await expect(page.getByText('You must keep at least one address for your academy.')).toBeVisible();
    await page.screenshot({ path: 'test-results/academies-address.png' });

    const headers = { Authorization: `Bearer ${await tokenOf(request, academy.owner)}` };
    const stored = (await (await request.get(`/api/academies/${academy.id}`, { headers })).json()).data;
    expect(stored).toMatchObject({
      email: 'contact@lyon-bjj.example',
      facebook_url: 'https://www.facebook.com/lyonbjj',
      has_landing_page: true,
      show_pricing: false,
      show_team: true,
    });
  });

  test('a member of two academies switches between them', async ({ page, request }) => {
    const first = await approvedAcademy(request);
    const second = await approvedAcademy(request);
    const student = await signUp(request, 'switcher');
    const headers = { Authorization: `Bearer ${await tokenOf(request, student)}` };
    for (const academy of [first, second]) {
      const joined = await request.post('/api/academies/join', { headers, data: { code: academy.code } });
      expect(joined.ok(), await joined.text()).toBe(true);
    }
    await rememberEarlierSignIn(page);
    await signIn(page, student);
    await declineAnalytics(page);

    // The first membership in the list is the active academy at sign-in.
    const switcher = page.getByTestId('membership-pending').getByRole('button', { name: first.name });
    await expect(switcher).toBeVisible();
    await switcher.click();
    const sheet = page.getByRole('dialog', { name: 'My academies' });
    await expect(sheet.getByRole('button', { name: first.name })).toHaveAttribute('aria-current', 'true');
    await page.screenshot({ path: 'test-results/academies-switcher.png' });
    await sheet.getByRole('button', { name: second.name }).click();
    await expect(sheet).toBeHidden();
    await expect(page.getByTestId('membership-pending').getByRole('button', { name: second.name })).toBeVisible();
  });

  test('the owner invites a professor by e-mail, who accepts from the link, and uploads a logo', async ({ page, request, browser }) => {
    const academy = await approvedAcademy(request);
    const professor = await signUp(request, 'professor');
    await rememberEarlierSignIn(page);
    await signIn(page, academy.owner);
    await declineAnalytics(page);

    await page.goto('/owner/invitations');
    await page.getByLabel('E-mail address').fill('not-an-address');
    await page.getByRole('button', { name: 'Send the invitation' }).click();
    await expect(page.getByText('Enter a valid e-mail address')).toBeVisible();
    await page.getByLabel('E-mail address').fill(professor.email);
    await page.getByRole('radio', { name: 'Professor' }).click();
    await page.getByRole('button', { name: 'Send the invitation' }).click();
    const row = page.getByTestId('invitation-row').filter({ hasText: professor.email });
    await expect(row).toContainText('Pending');
    // A second invitation to the same address is refused while the first waits.
    await page.getByLabel('E-mail address').fill(professor.email);
    await page.getByRole('button', { name: 'Send the invitation' }).click();
    await expect(page.getByText('An invitation is already waiting for this address.')).toBeVisible();
    await page.screenshot({ path: 'test-results/academies-invitations.png', fullPage: true });

    await expect.poll(() => invitationTokenFor(professor.email)).not.toBeNull();
    const token = invitationTokenFor(professor.email)!;

    // The professor opens the mail's link signed out, signs in, and is brought into the academy.
    const professorContext = await browser.newContext({ baseURL: process.env.MATWISE_E2E_BASE_URL });
    const professorPage = await professorContext.newPage();
    await rememberEarlierSignIn(professorPage);
    await professorPage.goto(`/accept-invitation?token=${encodeURIComponent(token)}`);
    await expect(professorPage).toHaveURL(/\/login/);
    await signIn(professorPage, professor);
    const headers = { Authorization: `Bearer ${await tokenOf(request, professor)}` };
    await expect
      .poll(async () => (await (await request.get('/api/users/me', { headers })).json()).data.user_roles)
      .toEqual(
        expect.arrayContaining([expect.objectContaining({ academy_id: academy.id, role: expect.stringMatching(/^professor$/i) })]),
      );
    await expect(professorPage.getByRole('heading', { name: 'Accepting the invitation' })).toBeHidden();
    await expect(professorPage).not.toHaveURL(/accept-invitation/);
    await professorPage.screenshot({ path: 'test-results/academies-invitation-accepted.png' });

    // The link works once.
    await professorPage.goto(`/accept-invitation?token=${encodeURIComponent(token)}`);
    await expect(professorPage.getByText('This invitation has already been used or was withdrawn.')).toBeVisible();
    await professorContext.close();

    await page.reload();
    await expect(row).toContainText('Accepted');

    // The owner gives the academy a logo.
    await page.goto('/owner/academy-edit');
    await page.getByTestId('academy-photo-input').setInputFiles({ name: 'logo.png', mimeType: 'image/png', buffer: PNG });
    await expect(page.getByTestId('academy-photo')).toBeVisible();
    await expect
      .poll(() => page.getByTestId('academy-photo').evaluate((image: HTMLImageElement) => image.complete && image.naturalWidth))
      .toBeGreaterThan(0);
    await page.screenshot({ path: 'test-results/academies-logo.png', fullPage: true });
    const ownerHeaders = { Authorization: `Bearer ${await tokenOf(request, academy.owner)}` };
    const stored = (await (await request.get(`/api/academies/${academy.id}`, { headers: ownerHeaders })).json()).data;
    expect(stored.profile_picture_url).toMatch(/^\/api\//);
  });
});
