import type { APIRequestContext, Page } from '@playwright/test';
import { demoHeaders, demoSignIn, expect, test } from '../support/demoServer';

// The class screen needs a living academy: the demo server's week of classes,
// teachers and enrolled members.
interface ClassRow {
  id: number;
  title: string;
  status: string;
  start_time: string;
  is_enrolled: boolean;
  enrollment_status: string | null;
  participants_count: number;
  max_capacity: number | null;
  professor_id: number | null;
}

const tokenFor = demoHeaders;

/** The coming classes of the demo academy as this user sees them, soonest first. */
async function comingClasses(request: APIRequestContext, headers: Record<string, string>) {
  const me = (await (await request.get('/api/users/me', { headers })).json()).data;
  const academyId = me.user_roles[0].academy_id as number;
  const list = (await (await request.get(`/api/academies/${academyId}/classes?start_date=${new Date().toISOString().slice(0, 10)}&per_page=100`, { headers })).json()).data as ClassRow[];
  const soon = Date.now() + 2 * 3600_000;
  return { academyId, userId: me.id as number, classes: list.filter((k) => k.status === 'normal' && Date.parse(k.start_time) > soon) };
}

const signIn = demoSignIn;

async function confirm(page: Page, title: string, button: string) {
  await page.getByRole('alertdialog', { name: title }).getByRole('button', { name: button, exact: true }).click();
}

test.describe('class screen', () => {
  test.setTimeout(90_000);

  test('a student joins a coming class and leaves it again', async ({ page, request, demo }) => {
    const headers = await tokenFor(request, demo, 'student');
    const { academyId, classes } = await comingClasses(request, headers);
    const k = classes.find((c) => !c.is_enrolled && (c.max_capacity === null || c.participants_count < c.max_capacity))!;
    await signIn(page, demo, 'student');
    await page.goto(`/course-modal?id=${k.id}&academyId=${academyId}`);
    await expect(page.getByRole('heading', { level: 2, name: k.title })).toBeVisible();
    await expect(page.getByText('Visible only to the teaching team')).toBeHidden();

    await page.getByRole('button', { name: 'Join class' }).click();
    await confirm(page, 'Join class', 'Join');
    await expect(page.getByRole('status').filter({ hasText: 'You are now enrolled in this class.' })).toBeVisible();
    await expect(page.getByRole('button', { name: 'Scan the attendance QR code' })).toBeVisible();
    const enrolled = (await (await request.get(`/api/classes/${k.id}`, { headers })).json()).data;
    expect(enrolled).toMatchObject({ is_enrolled: true, enrollment_status: 'booked' });

    await page.getByRole('button', { name: 'Leave class' }).click();
    await confirm(page, 'Leave class', 'Leave');
    await expect(page.getByRole('status').filter({ hasText: 'You have left the class.' })).toBeVisible();
    await expect(page.getByRole('button', { name: 'Join class' })).toBeEnabled();
    const left = (await (await request.get(`/api/classes/${k.id}`, { headers })).json()).data;
    expect(left.enrollment_status ?? 'canceled').toBe('canceled');
  });

  test('a professor cancels a class, sees it marked canceled, and reactivates it', async ({ page, request, demo }) => {
    const headers = await tokenFor(request, demo, 'professor');
    const { academyId, userId, classes } = await comingClasses(request, headers);
    // Canceling is for the class's own teaching team and the owners.
    const k = classes.find((c) => c.professor_id === userId)!;
    await signIn(page, demo, 'professor');
    await page.goto(`/course-modal?id=${k.id}&academyId=${academyId}`);
    await expect(page.getByText('Visible only to the teaching team')).toBeVisible();

    await page.getByRole('button', { name: 'More actions' }).click();
    await page.getByRole('dialog', { name: 'Class actions' }).getByRole('button', { name: 'Cancel class' }).click();
    await expect(page.getByRole('alertdialog', { name: 'Cancel class' })).toContainText('All enrolled students will be notified.');
    await confirm(page, 'Cancel class', 'Cancel class');
    await expect(page.getByRole('status').filter({ hasText: 'The class has been canceled successfully.' })).toBeVisible();
    await expect(page.getByText('This class has been canceled')).toBeVisible();
    expect((await (await request.get(`/api/classes/${k.id}`, { headers })).json()).data.status).toBe('canceled');

    await page.getByRole('button', { name: 'More actions' }).click();
    await page.getByRole('dialog', { name: 'Class actions' }).getByRole('button', { name: 'Reactivate class' }).click();
    await confirm(page, 'Reactivate class', 'Reactivate');
    await expect(page.getByRole('status').filter({ hasText: 'The class has been reactivated successfully.' })).toBeVisible();
    await expect(page.getByText('This class has been canceled')).toBeHidden();
    expect((await (await request.get(`/api/classes/${k.id}`, { headers })).json()).data.status).toBe('normal');
  });

  test('a class that fills up while the student looks refuses him with the server\'s reason', async ({ page, request, demo }) => {
    const student = await tokenFor(request, demo, 'student');
    const { academyId, classes } = await comingClasses(request, student);
    const k = classes.find((c) => !c.is_enrolled && c.participants_count > 0)!;
    await signIn(page, demo, 'student');
    await page.goto(`/course-modal?id=${k.id}&academyId=${academyId}`);
    await expect(page.getByRole('button', { name: 'Join class' })).toBeEnabled();

    // Meanwhile the last place goes: the owner closes the class at its present count.
    const owner = await tokenFor(request, demo, 'owner');
    const closed = await request.put(`/api/classes/${k.id}`, { headers: owner, data: { max_capacity: k.participants_count } });
    expect(closed.status()).toBe(200);

    await page.getByRole('button', { name: 'Join class' }).click();
    await confirm(page, 'Join class', 'Join');
    const refusal = page.getByRole('alert').filter({ hasText: 'Unable to join class' });
    await expect(refusal).toContainText('This class is full.');
    expect((await (await request.get(`/api/classes/${k.id}`, { headers: student })).json()).data.is_enrolled).toBe(false);
  });
});
