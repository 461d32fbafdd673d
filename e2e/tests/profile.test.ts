import type { APIRequestContext } from '@playwright/test';
import { signUp, type Account } from '../support/accounts';
import { mailMatch, signIn, tokenOf } from '../support/academy';
import { expect, rememberEarlierSignIn, test } from '../support/fixtures';

/** The code in the newest mail to this address, once the server has written it. */
async function mailedCode(email: string): Promise<string> {
  let code = '';
  await expect
    .poll(() => {
      code = mailMatch(email, /code[^0-9]{0,200}?\b(\d{6})\b/i)?.[1] ?? '';
      return code;
    })
    .toMatch(/^\d{6}$/);
  return code;
}

// A 2x2 PNG: the client crops it and uploads a JPEG.
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR4nGP4z8AARAwQCgAf7gP9i18U1AAAAABJRU5ErkJggg==',
  'base64',
);

async function loginStatus(request: APIRequestContext, account: Account): Promise<number> {
  const answer = await request.post('/api/auth/login', { data: { login: account.email, password: account.password } });
  return answer.status();
}

test.describe('own profile', () => {
  test.setTimeout(90_000);

  test('a student edits his names and picture, changes his address by the mailed code and deletes his account', async ({ page, request }) => {
    const student = await signUp(request, 'editor', { firstName: 'Rafael', lastname: 'Costa' });
    await rememberEarlierSignIn(page);
    await signIn(page, student);
    await page.getByRole('button', { name: 'No thanks' }).click();

    await page.goto('/edit-profile');
    const editor = page.getByRole('heading', { name: 'Edit my profile' });
    await expect(editor).toBeVisible();
    const firstName = page.getByLabel('First name *');
    await expect(firstName).toHaveValue('Rafael');
    await expect(page.getByText('Not verified')).toBeVisible();

    // A blank name is refused on the spot; nothing is sent.
    await firstName.fill('  ');
    await page.getByRole('button', { name: 'Save' }).click();
    await expect(page.getByText('First name is required')).toBeVisible();
    await firstName.fill('Rafa');
    await expect(page.getByText('First name is required')).toBeHidden();
    await page.getByLabel('Last name *').fill('Costa Lima');
    await page.getByRole('button', { name: 'Save' }).click();
    const saved = page.getByRole('alertdialog', { name: 'Success' });
    await expect(saved).toContainText('Your profile has been successfully updated.');
    await saved.getByRole('button', { name: 'OK' }).click();
    await expect(editor).toBeHidden();

    const headers = { Authorization: `Bearer ${await tokenOf(request, student)}` };
    const me = await (await request.get('/api/users/me', { headers })).json();
    expect(me.data).toMatchObject({ firstName: 'Rafa', lastName: 'Costa Lima' });

    // A picture goes through the cropper to storage, and can be taken away again.
    await page.goto('/edit-profile');
    await page.getByTestId('profile-photo-input').setInputFiles({ name: 'me.png', mimeType: 'image/png', buffer: PNG });
    await page.getByRole('button', { name: 'Confirm' }).click();
    await expect(page.getByText('Tap to edit')).toBeVisible();
    await expect
      .poll(async () => (await (await request.get('/api/users/me', { headers })).json()).data.profilePictureUrl)
      .toMatch(/^\/api\/files\//);
    await page.getByTestId('profile-photo').click();
    await page.getByRole('alertdialog', { name: 'Profile photo' }).getByRole('button', { name: 'Delete photo' }).click();
    await page.getByRole('alertdialog', { name: 'Delete photo' }).getByRole('button', { name: 'Delete', exact: true }).click();
    await expect
      .poll(async () => (await (await request.get('/api/users/me', { headers })).json()).data.profilePictureUrl ?? null)
      .toBeNull();

    // The address changes only once the code mailed to the new one is typed in.
    await page.getByRole('button', { name: 'Change email' }).click();
    const dialog = page.getByRole('dialog', { name: 'Change email' });
    await expect(dialog).toContainText(student.email);
    await dialog.getByLabel('New email').fill(student.email.toUpperCase());
    await dialog.getByRole('button', { name: 'Send code' }).click();
    await expect(dialog.getByText('The new email is the same as the current one')).toBeVisible();

    const newAddress = `moved-${Date.now()}@e2e.example`;
    await dialog.getByLabel('New email').fill(newAddress);
    await dialog.getByRole('button', { name: 'Send code' }).click();
    await expect(dialog).toContainText(`A code was sent to ${newAddress}`);
    await expect(dialog.getByText(/Time remaining: 1[45]:\d\d/)).toBeVisible();
    const code = await mailedCode(newAddress);
    const wrong = code === '000000' ? '111111' : '000000';
    await dialog.getByLabel('Verification code').fill(wrong);
    await dialog.getByRole('button', { name: 'Confirm' }).click();
    await expect(dialog.getByText('Invalid code')).toBeVisible();
    await dialog.getByLabel('Verification code').fill(code);
    await dialog.getByRole('button', { name: 'Confirm' }).click();
    await expect(page.getByText('Your email has been updated successfully')).toBeVisible();
    await expect(dialog).toBeHidden();
    await expect(page.getByText(newAddress)).toBeVisible();

    const moved = { email: newAddress, password: student.password };
    expect(await loginStatus(request, student)).toBe(401);
    expect(await loginStatus(request, moved)).toBe(200);

    // Three confirmations, then the account is gone and the session with it.
    await page.getByRole('button', { name: 'Delete my account' }).click();
    for (const [title, button] of [
      ['Delete my account', 'Continue'],
      ['Confirmation', 'I understand'],
      ['Final confirmation', 'Delete'],
    ]) {
      const step = page.getByRole('alertdialog', { name: title });
      await expect(step).toBeVisible();
      await step.getByRole('button', { name: button, exact: true }).click();
    }
    await expect(page).toHaveURL(/\/login/);
    expect(await loginStatus(request, moved)).toBe(401);
  });
  test('a student sets colour, theme and language from his profile tab, reaches the editor and logs out', async ({ page, request }) => {
    const student = await signUp(request, 'settings');
    await rememberEarlierSignIn(page);
    await signIn(page, student);
    await page.getByRole('button', { name: 'No thanks' }).click();

    await page.getByRole('link', { name: 'Profile' }).click();
    await expect(page.getByRole('heading', { name: 'My Account' })).toBeVisible();

    // Theme: system, then light, then dark.
    const html = page.locator('html');
    await page.getByRole('button', { name: 'Change theme' }).click();
    await page.getByRole('button', { name: 'Change theme' }).click();
    await expect(html).toHaveAttribute('data-theme', 'dark');

    await page.getByRole('button', { name: /^Color/ }).click();
    const colours = page.getByRole('dialog', { name: 'Choose a color' });
    await colours.getByRole('radio', { name: 'Emerald green' }).click();
    await expect(colours).toBeHidden();
    await expect(page.getByText('Emerald green')).toBeVisible();

    // The editor is one row away.
    await page.getByRole('link', { name: 'Edit my information' }).click();
    await expect(page.getByRole('heading', { name: 'Edit my profile' })).toBeVisible();
    await page.keyboard.press('Escape');

    await page.getByRole('button', { name: /^Language/ }).click();
    await page.getByRole('dialog', { name: 'Language' }).getByRole('radio', { name: /日本語/ }).click();
    await expect(page.getByRole('heading', { name: 'マイアカウント' })).toBeVisible();

    await page.getByRole('button', { name: 'ログアウト' }).first().click();
    await page.getByRole('alertdialog').getByRole('button', { name: 'ログアウト' }).click();
    await expect(page).toHaveURL(/\/login/);
  });
});
