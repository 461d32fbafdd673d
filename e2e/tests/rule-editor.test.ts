import type { Page } from '@playwright/test';
import { approvedAcademy, signIn, tokenOf } from '../support/academy';
import { expect, rememberEarlierSignIn, test } from '../support/fixtures';

// The academy's calendar (new academies are in Paris) and the browser's agree,
// so 19:00 typed in the editor is 19:00 at the academy.
test.use({ timezoneId: 'Europe/Paris' });

const MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December'];

/** Chooses a day (and a time) in the shared date picker dialog. */
async function pickDate(page: Page, field: string, dialogName: string, year: number, month: number, day: number, hour?: number) {
  await page.getByLabel(field).click();
  const dialog = page.getByRole('dialog', { name: dialogName });
  await dialog.getByRole('button', { expanded: false }).first().click();
  await dialog.getByRole('list', { name: 'Year' }).getByRole('button', { name: String(year), exact: true }).click();
  await dialog.getByRole('list', { name: 'Month' }).getByRole('button', { name: MONTHS[month - 1], exact: true }).click();
  await dialog.getByRole('button', { expanded: true }).click();
  await dialog.getByRole('gridcell', { name: String(day), exact: true }).click();
  if (hour !== undefined) {
    await dialog.getByRole('list', { name: 'Hours' }).getByRole('button', { name: String(hour).padStart(2, '0'), exact: true }).click();
    await dialog.getByRole('list', { name: 'Minutes' }).getByRole('button', { name: '00', exact: true }).click();
  }
  await dialog.getByRole('button', { name: 'Confirm' }).click();
  await expect(dialog).toBeHidden();
}

/** The first Monday of March next year: a winter evening, weeks before the clocks go forward. */
function firstMondayOfMarch(year: number): number {
  const weekday = new Date(Date.UTC(year, 2, 1)).getUTCDay();
  return 1 + ((8 - weekday) % 7);
}

test('the owner creates a Monday and Wednesday evening class until June, its sessions stay at 19:00 across the change of hour, and he shortens it', async ({ page, request }) => {
  test.setTimeout(90_000);
  const academy = await approvedAcademy(request);
  const year = new Date().getFullYear() + 1;
  const firstDay = firstMondayOfMarch(year);

  await rememberEarlierSignIn(page);
  await signIn(page, academy.owner);
  await page.getByRole('button', { name: 'No thanks' }).click();
  await page.goto('/class-form');
  const editor = page.getByRole('dialog').filter({ has: page.getByRole('heading', { name: 'New class' }) });
  await expect(editor).toBeVisible();

  await editor.getByLabel('Title').fill('Evening fundamentals');
  await editor.getByRole('button', { name: 'Monday' }).click();
  await editor.getByRole('button', { name: 'Wednesday' }).click();
  await pickDate(page, 'Start date and time', 'Select date and time', year, 3, firstDay, 19);
  await expect(editor.getByLabel('Duration (minutes)')).toHaveValue('90');
  await pickDate(page, 'End date', 'Select a date', year, 6, 30);

  // The preview opens on March: sessions before and after the last Sunday of March keep 19:00.
  const preview = editor.getByRole('region', { name: 'Preview' });
  await expect(preview.getByText(`March ${year}`, { exact: true })).toBeVisible();
  const sessions = preview.getByTestId('rule-preview-sessions').getByRole('listitem');
  await expect(sessions.first()).toContainText(`Monday ${firstDay} March ${year}`);
  const march = await sessions.allInnerTexts();
  expect(march.length).toBeGreaterThanOrEqual(8);
  for (const text of march) expect(text).toMatch(/7:00\sPM - 8:30\sPM/u);
  await preview.getByRole('button', { name: 'Next month' }).click();
  await expect(preview.getByText(`April ${year}`, { exact: true })).toBeVisible();
  for (const text of await sessions.allInnerTexts()) expect(text).toMatch(/^(Monday|Wednesday) .*7:00\sPM - 8:30\sPM/su);

  await editor.getByRole('button', { name: 'Create class' }).click();
  await expect(page.getByText('Class created')).toBeVisible();
  await expect(editor).toBeHidden();

  const token = await tokenOf(request, academy.owner);
  const answer = await request.get(`/api/academies/${academy.id}/recurrence-rules`, { headers: { Authorization: `Bearer ${token}` } });
  expect(answer.status()).toBe(200);
  const rules = (await answer.json()).data as Record<string, unknown>[];
  expect(rules).toHaveLength(1);
  const pad = (n: number) => String(n).padStart(2, '0');
  expect(rules[0]).toMatchObject({
    title: 'Evening fundamentals',
    frequency: 'weekly',
    interval: 1,
    by_day: ['MO', 'WE'],
    duration_min: 90,
    until: `${year}-06-30`,
    count: null,
  });
  // 19:00 in Paris in winter is 18:00 UTC.
  expect(new Date(rules[0].start_date as string).toISOString()).toBe(`${year}-03-${pad(firstDay)}T18:00:00.000Z`);

  // Reopened, the rule shows what was saved; a shorter session is stored as such.
  await page.goto(`/class-form?ruleId=${rules[0].id}&isEdit=true`);
  const reopened = page.getByRole('dialog').filter({ has: page.getByRole('heading', { name: 'Edit class' }) });
  await expect(reopened.getByLabel('Title')).toHaveValue('Evening fundamentals');
  await expect(reopened.getByRole('button', { name: 'Monday' })).toHaveAttribute('aria-pressed', 'true');
  await expect(reopened.getByRole('button', { name: 'Tuesday' })).toHaveAttribute('aria-pressed', 'false');
  await expect(reopened.getByRole('radio', { name: 'End date', exact: true })).toHaveAttribute('aria-checked', 'true');
  await reopened.getByLabel('Duration (minutes)').fill('60');
  await reopened.getByRole('button', { name: 'Save changes' }).click();
  await expect(page.getByText('Class updated')).toBeVisible();
  const after = await request.get(`/api/academies/${academy.id}/recurrence-rules`, { headers: { Authorization: `Bearer ${token}` } });
  expect((await after.json()).data[0]).toMatchObject({ id: rules[0].id, duration_min: 60, until: `${year}-06-30`, by_day: ['MO', 'WE'] });
});
