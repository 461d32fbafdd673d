import type { Page } from '@playwright/test';
import { signUp } from '../support/accounts';
import { approvedAcademy, mailMatch, signIn, tokenOf } from '../support/academy';
import { expect, pathnameOf, rememberEarlierSignIn, test } from '../support/fixtures';

const TRANSFER_LINK = /transfer-managed-account\?id=(\d+)&(?:amp;)?token=([A-Za-z0-9._~%-]+)/;

/** An entry of the owner menu, drawn beside the owner's screens on wide windows. */
async function openOwnerEntry(page: Page, name: string) {
  await page.goto('/owner/dashboard');
  await page.getByTestId('owner-menu').getByRole('button', { name }).first().click();
}

/** Answers the open confirmation with the named button. */
async function confirm(page: Page, title: string, button: string) {
  const dialog = page.getByRole('alertdialog', { name: title });
  await expect(dialog).toBeVisible();
  await dialog.getByRole('button', { name: button, exact: true }).click();
  await expect(dialog).toBeHidden();
}

test.describe('members', () => {
  // One long journey through three accounts and a mail, on a shared machine.
  test.setTimeout(120_000);

  test('the owner validates a join request, blocks a member, creates a managed member and hands the account over', async ({ page, request, browser }) => {
    const academy = await approvedAcademy(request);
    const bruno = await signUp(request, 'bruno', { firstName: 'Bruno', lastname: 'Pereira' });
    const carla = await signUp(request, 'carla', { firstName: 'Carla', lastname: 'Souza' });
    for (const student of [bruno, carla]) {
      const headers = { Authorization: `Bearer ${await tokenOf(request, student)}` };
      const joined = await request.post('/api/academies/join', { headers, data: { code: academy.code } });
      expect(joined.ok(), await joined.text()).toBe(true);
    }

    await rememberEarlierSignIn(page);
    await signIn(page, academy.owner);
    await page.getByRole('button', { name: 'No thanks' }).click();

    // The join requests, from the owner menu.
    await openOwnerEntry(page, 'Membership validation');
    await expect(page).toHaveURL(/\/owner\/users\?status=pending_for_approval/);
    await expect(page.getByText('2 users')).toBeVisible();
    const row = (name: string) => page.getByTestId('member-row').filter({ hasText: name });
    await expect(row('Bruno Pereira')).toContainText('Pending');
    await page.screenshot({ path: 'test-results/members-pending.png', fullPage: true });

    await row('Bruno Pereira').getByRole('button', { name: 'Validate' }).click();
    await confirm(page, 'Validate user', 'Validate');
    await expect(page.getByText('Bruno has been successfully validated.')).toBeVisible();
    // The pending list no longer holds him.
    await expect(row('Bruno Pereira')).toHaveCount(0);
    await expect(page.getByText('1 user', { exact: true })).toBeVisible();

    await row('Carla Souza').getByRole('button', { name: 'Block' }).click();
    await confirm(page, 'Block user', 'Block');
    await expect(page.getByText('Carla has been blocked.')).toBeVisible();

    // The whole list: the validated member, the blocked one, and a new managed member.
    await openOwnerEntry(page, 'My Users');
    expect(await pathnameOf(page)).toBe('/owner/users');
    await expect(row('Carla Souza')).toContainText('Blocked');
    await expect(row('Bruno Pereira')).not.toContainText('Pending');

    await page.getByRole('button', { name: 'New User' }).click();
    const form = page.getByRole('dialog').filter({ has: page.getByRole('heading', { name: 'New member' }) });
    await form.getByRole('button', { name: 'Save' }).click();
    await expect(form.getByText('First name is required')).toBeVisible();
    await form.getByLabel('First name').fill('Léo');
    await form.getByLabel('Last name').fill('Martins');
    await form.getByRole('button', { name: 'Save' }).click();
    await confirm(page, 'Success', 'OK');
    await expect(row('Léo Martins')).toContainText('Managed');
    await page.screenshot({ path: 'test-results/members-list.png', fullPage: true });

    await row('Léo Martins').getByRole('button', { name: 'Member details' }).click();
    await expect(page).toHaveURL(/\/users\/\d+$/);
    await expect(page.getByRole('heading', { name: 'Léo Martins' })).toBeVisible();
    await page.getByRole('button', { name: 'Hand over the account' }).click();
    const handOver = page.getByRole('dialog').filter({ has: page.getByRole('heading', { name: 'Hand over the account' }) });
    await expect(handOver.getByText('Enter an email address for Léo Martins.')).toBeVisible();
    await handOver.getByLabel('Email').fill('leo-martins');
    await handOver.getByRole('button', { name: 'Send activation email' }).click();
    await expect(handOver.getByText('Invalid email')).toBeVisible();
    const leoEmail = `leo-${Date.now()}@e2e.example`;
    await handOver.getByLabel('Email').fill(leoEmail);
    await handOver.getByRole('button', { name: 'Send activation email' }).click();
    await expect(page.getByText(`An activation email has been sent to ${leoEmail}.`)).toBeVisible();
    await confirm(page, 'Email sent!', 'OK');

    // Léo opens the mail's link signed out and chooses a password.
    await expect.poll(() => mailMatch(leoEmail, TRANSFER_LINK)).not.toBeNull();
    const [, id, token] = mailMatch(leoEmail, TRANSFER_LINK)!;
    const leoContext = await browser.newContext({ baseURL: process.env.MATWISE_E2E_BASE_URL });
    const leo = await leoContext.newPage();
    await leo.goto(`/transfer-managed-account?id=${id}&token=${encodeURIComponent(decodeURIComponent(token))}`);
    await expect(leo.getByRole('heading', { name: 'Create your password' })).toBeVisible();
    await leo.getByLabel('New password').fill('judo');
    await leo.getByRole('button', { name: 'Activate my account' }).click();
    await expect(leo.getByText('Password must be at least 8 characters')).toBeVisible();
    const password = 'Kimono!Blue2026';
    await leo.getByLabel('New password').fill(password);
    await leo.getByRole('button', { name: 'Activate my account' }).click();
    await expect(leo.getByRole('heading', { name: 'Account activated!' })).toBeVisible();
    await leo.screenshot({ path: 'test-results/members-activated.png' });
    await leoContext.close();

    // The account is Léo's now: it signs in with the new password.
    await tokenOf(request, { email: leoEmail, password });
  });
});
