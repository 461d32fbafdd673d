import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import type { APIRequestContext } from '@playwright/test';
import { signUp } from '../support/accounts';
import { approvedAcademy, signIn, tokenOf } from '../support/academy';
import { expect, rememberEarlierSignIn, test } from '../support/fixtures';

const dataDir = process.env.MATWISE_E2E_DATA_DIR;

/**
 * A one-off class of the academy tomorrow evening. Classes are only made from
 * recurrence rules, which the server does not take yet, so the test writes the
 * row itself into the fresh database of its own server.
 */
function insertClass(academyId: number, title: string): number {
  const start = new Date(Date.now() + 24 * 3_600_000);
  start.setUTCHours(18, 0, 0, 0);
  const sql =
    'INSERT INTO classes (academy_id, title, description, original_date, duration_min, max_capacity) ' +
    `VALUES (${academyId}, '${title}', 'Guard retention and sweeps', '${start.toISOString()}', 90, 12); SELECT last_insert_rowid();`;
  const out = execFileSync('sqlite3', ['-cmd', '.timeout 5000', join(dataDir!, 'matwise.db'), sql], { encoding: 'utf8' });
  return Number(out.trim());
}

async function api(request: APIRequestContext, token: string, method: 'get' | 'post' | 'put', path: string, data?: object) {
  const answer = await request[method](path, { headers: { Authorization: `Bearer ${token}` }, data });
  expect(answer.ok(), await answer.text()).toBe(true);
  return (await answer.json()).data;
}

test.describe('class lists', () => {
  test.skip(!dataDir, 'needs the database of the server the suite starts');
  test.setTimeout(120_000);

  test('an owner enrols two members and picks an assistant; the student sees the class marked in My Classes', async ({ page, request, browser }) => {
    const academy = await approvedAcademy(request);
    const ownerToken = await tokenOf(request, academy.owner);
    const student = await signUp(request, 'marina', { firstName: 'Marina', lastname: 'Alves' });
    const studentToken = await tokenOf(request, student);
    await api(request, studentToken, 'post', '/api/academies/join', { code: academy.code });
    const studentId = (await api(request, studentToken, 'get', '/api/users/me')).id as number;
    await api(request, ownerToken, 'put', `/api/academies/${academy.id}/users/${studentId}/validate`);
    const kid = await api(request, ownerToken, 'post', `/api/academies/${academy.id}/users/owner-managed`, {
      firstName: 'Nina',
      lastName: 'Ferreira',
      birthday: '2014-04-02T00:00:00.000Z',
      gender: 'female',
      beltColor: 'White',
    });
    const classId = insertClass(academy.id, 'Fundamentals');

    await rememberEarlierSignIn(page);
    await signIn(page, academy.owner);
    await page.getByRole('button', { name: 'No thanks' }).click();

    // Enrolling: nobody is in yet, the managed account carries its badge.
    await page.goto(`/class-enroll-select?classId=${classId}&academyId=${academy.id}&enrolledIds=`);
    const picker = page.getByRole('dialog');
    await expect(picker.getByTestId('enroll-counts')).toHaveText('3 members · 0 already enrolled · 0 selected');
    await expect(picker.getByRole('checkbox', { name: /Nina Ferreira/ })).toBeVisible();
    await expect(picker.locator('label', { hasText: 'Nina Ferreira' })).toContainText('Managed');
    await picker.getByRole('checkbox', { name: /Marina Alves/ }).check();
    await picker.getByRole('checkbox', { name: /Nina Ferreira/ }).check();
    await expect(picker.getByTestId('enroll-counts')).toHaveText('3 members · 0 already enrolled · 2 selected');
    await picker.getByRole('button', { name: 'Enroll 2 members' }).click();
    await expect(page.getByText('2 members enrolled')).toBeVisible();

    const stored = await api(request, ownerToken, 'get', `/api/classes/${classId}`);
    expect((stored.students as { id: number }[]).map((s) => s.id).sort()).toEqual([studentId, kid.id].sort());
    await page.goto(`/courses/${classId}`);
    await expect(page.getByRole('heading', { name: 'Students (2)' })).toBeVisible();
    await expect(page.getByText('Marina Alves')).toBeVisible();
    await expect(page.getByText('Nina Ferreira')).toBeVisible();

    // Opened again, the enrolled ones are checked and locked.
    await page.goto(`/class-enroll-select?classId=${classId}&academyId=${academy.id}&enrolledIds=${studentId},${kid.id}`);
    await expect(page.getByTestId('enroll-counts')).toHaveText('3 members · 2 already enrolled · 0 selected');
    await expect(page.getByRole('checkbox', { name: /Marina Alves/ })).toBeDisabled();

    // Assistants: only validated members, the label counts the change.
    await page.goto(`/add-assistant?classId=${classId}&academyId=${academy.id}&existingAssistantIds=&professorId=`);
    const assistants = page.getByRole('dialog');
    await expect(assistants.getByRole('button', { name: 'No changes' })).toBeDisabled();
    await expect(assistants.getByRole('checkbox', { name: /Nina Ferreira/ })).toHaveCount(0);
    await assistants.getByRole('checkbox', { name: /Marina Alves/ }).check();
    await assistants.getByRole('button', { name: 'Save (+1)' }).click();
    await expect(page.getByText('Assistants updated: 1 added.')).toBeVisible();
    const team = await api(request, ownerToken, 'get', `/api/classes/${classId}/assistant-professors`);
    expect(team.assistants.map((a: { userId: number }) => a.userId)).toEqual([studentId]);

    // The student finds My Classes on his profile tab, with the class marked as his.
    const context = await browser.newContext();
    const studentPage = await context.newPage();
    await rememberEarlierSignIn(studentPage);
    await signIn(studentPage, student);
    await studentPage.getByRole('button', { name: 'No thanks' }).click();
    await studentPage.goto('/profil');
    await studentPage.getByRole('link', { name: 'My Classes' }).click();
    await expect(studentPage).toHaveURL(/\/courses$/);
    const card = studentPage.getByTestId('class-card').filter({ hasText: 'Fundamentals' });
    await expect(card).toContainText('Enrolled');
    await expect(card).toContainText('2/12 participants');
    await studentPage.screenshot({ path: 'test-results/class-lists-my-classes.png', fullPage: true });
    await context.close();
  });
});
