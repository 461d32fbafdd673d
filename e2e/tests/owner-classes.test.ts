import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import type { APIRequestContext, Page } from '@playwright/test';
import { approvedAcademy, signIn, tokenOf } from '../support/academy';
import { expect, rememberEarlierSignIn, test } from '../support/fixtures';

const DAY_MS = 86_400_000;

/** Noon UTC, `days` from now: the same calendar day in every zone the suite runs in. */
function noonIn(days: number): string {
  const date = new Date(Date.now() + days * DAY_MS);
  date.setUTCHours(12, 0, 0, 0);
  return date.toISOString();
}

/**
 * Classes come from recurring rules, which the server does not take yet: the
 * test writes them straight into the suite's fresh database.
 */
function storeClass(academyId: number, title: string, start: string, status: 'normal' | 'canceled'): void {
  if (!Number.isInteger(academyId)) throw new Error(`not an academy id: ${academyId}`);
  const quote = (text: string) => `'${text.replace(/'/g, "''")}'`;
  const sql = `INSERT INTO classes (academy_id, title, description, status, original_date, duration_min)
    VALUES (${academyId}, ${quote(title)}, ${quote('Drills and sparring rounds')}, ${quote(status)}, ${quote(start)}, 60);`;
  execFileSync('sqlite3', ['-cmd', '.timeout 5000', join(process.env.MATWISE_E2E_DATA_DIR ?? '', 'matwise.db'), sql]);
}

async function classOf(request: APIRequestContext, token: string, id: number) {
  const answer = await request.get(`/api/classes/${id}`, { headers: { Authorization: `Bearer ${token}` } });
  return (await answer.json()).data as { status: string; actual_date: string | null; original_date: string };
}

async function answer(page: Page, title: string, button: string) {
  const dialog = page.getByRole('alertdialog', { name: title });
  await dialog.getByRole('button', { name: button, exact: true }).click();
  await expect(dialog).toBeHidden();
}

test.describe('owner classes', () => {
  test.setTimeout(90_000);

  test('the owner filters his classes, moves one to another day, cancels and reactivates it', async ({ page, request }) => {
    const academy = await approvedAcademy(request);
    storeClass(academy.id, 'Fundamentals', noonIn(1), 'normal');
    storeClass(academy.id, 'No-gi', noonIn(2), 'canceled');
    storeClass(academy.id, 'Last week', noonIn(-7), 'normal');
    const token = await tokenOf(request, academy.owner);

    await rememberEarlierSignIn(page);
    await signIn(page, academy.owner);
    await page.getByRole('button', { name: 'No thanks' }).click();

    // From the owner menu to the classes from today on: last week's stays out.
    await page.goto('/owner/dashboard');
    await page.getByTestId('owner-menu').getByRole('button', { name: 'My Classes' }).first().click();
    await page.getByRole('button', { name: 'Created classes' }).click();
    await expect(page.getByRole('heading', { name: 'Created classes' })).toBeVisible();
    const rows = page.getByTestId('owner-class-row');
    await expect(rows).toHaveCount(2);
    await expect(rows.first()).toContainText('Fundamentals');

    await page.getByLabel('Status').selectOption('canceled');
    await expect(rows).toHaveCount(1);
    await expect(rows.first()).toContainText('No-gi');
    await page.getByLabel('Search a class').fill('fundamentals');
    await expect(page.getByText('No classes match the filters')).toBeVisible();
    await page.getByRole('button', { name: 'Reset' }).click();
    await expect(rows).toHaveCount(2);

    // Moved to the 10th of the next month, same hour, through the editor.
    await rows.filter({ hasText: 'Fundamentals' }).click();
    await expect(page.getByRole('heading', { name: 'Fundamentals' })).toBeVisible();
    const classId = Number(/\/owner\/classes\/(\d+)/.exec(page.url())?.[1]);
    await page.getByRole('button', { name: 'Edit class' }).click();
    await page.getByLabel('Date and time').click();
    const picker = page.getByRole('dialog', { name: 'Select date and time' });
    await picker.getByRole('button', { name: 'Next month' }).click();
    await picker.getByRole('gridcell', { name: '10', exact: true }).click();
    await picker.getByRole('button', { name: 'Confirm' }).click();
    await expect(page.getByText('Changing the date will notify enrolled students.')).toBeVisible();
    await expect(page.getByText(/^Scheduled date : /)).toBeVisible();
    await page.getByRole('button', { name: 'Save' }).click();
    await expect(page.getByText('Class updated successfully')).toBeVisible();

    const moved = await classOf(request, token, classId);
    expect(moved.status).toBe('moved');
    const target = new Date(moved.original_date);
    target.setMonth(target.getMonth() + 1, 10);
    expect(new Date(moved.actual_date ?? '').getTime()).toBe(target.getTime());
    await expect(page.getByText('This class has been moved')).toBeVisible();

    // Canceled, then back: it keeps its new date.
    await page.getByRole('button', { name: 'Cancel class' }).click();
    await answer(page, 'Cancel class', 'Yes');
    await expect(page.getByText('Class has been successfully canceled.')).toBeVisible();
    await expect(rows.filter({ hasText: 'Fundamentals' })).toContainText('Canceled');
    expect((await classOf(request, token, classId)).status).toBe('canceled');

    await rows.filter({ hasText: 'Fundamentals' }).click();
    await expect(page.getByText('This class has been canceled')).toBeVisible();
    await page.getByRole('button', { name: 'Reactivate class' }).click();
    await answer(page, 'Reactivate class', 'Yes');
    await expect(page.getByText('Class has been successfully reactivated.')).toBeVisible();
    await expect(rows.filter({ hasText: 'Fundamentals' })).toContainText('Moved');
    expect((await classOf(request, token, classId)).status).toBe('moved');
  });
});
