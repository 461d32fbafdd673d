import { demoHeaders, demoSignIn, expect, test } from '../support/demoServer';

interface Person {
  id: number;
  firstName?: string;
  lastName?: string;
}

const nameOf = (p: Person) => [p.firstName, p.lastName].filter(Boolean).join(' ');

test.describe('attendance', () => {
  test.setTimeout(90_000);

  test('a professor marks one student late and the rest present, and the class screen counts them', async ({ page, request, demo }) => {
    const headers = await demoHeaders(request, demo, 'professor');
    const me = (await (await request.get('/api/users/me', { headers })).json()).data;
    const academyId = me.user_roles[0].academy_id as number;
    const list = (await (await request.get(`/api/academies/${academyId}/classes`, { headers })).json()).data as {
      id: number;
      status: string;
      professor_id: number | null;
      participants_count: number;
    }[];
    const candidate = list.find((k) => k.status === 'normal' && k.professor_id === me.id && k.participants_count >= 2)!;
    const k = (await (await request.get(`/api/classes/${candidate.id}`, { headers })).json()).data as { id: number; students: Person[] };
    const late = [...k.students].sort((a, b) => nameOf(a).localeCompare(nameOf(b)))[0];

    await demoSignIn(page, demo, 'professor');
    await page.goto(`/course-modal?id=${k.id}&academyId=${academyId}`);
    await page.getByRole('button', { name: 'More actions' }).click();
    await page.getByRole('dialog', { name: 'Class actions' }).getByRole('button', { name: 'Mark attendance' }).click();
    await expect(page).toHaveURL(/\/attendance-modal\?classId=/);

    await page.getByRole('button', { name: 'All present' }).click();
    await page.getByRole('alertdialog', { name: 'Mark all present' }).getByRole('button', { name: 'Confirm' }).click();
    await page.getByRole('group', { name: `Attendance of ${nameOf(late)}` }).getByRole('button', { name: 'Late' }).click();
    const counts = page.getByTestId('marking-counts');
    await expect(counts).toContainText(`${k.students.length - 1}Pres.`);
    await expect(counts).toContainText('1Late');

    await page.getByRole('button', { name: 'Save attendance' }).click();
    await expect(page.getByRole('status').filter({ hasText: 'Attendance has been saved successfully.' })).toBeVisible();
    // The marking screen closes on its own and the class screen shows the new tally.
    await expect(page).toHaveURL(/\/course-modal\?id=/);
    const tally = page.getByTestId('attendance-tally');
    await expect(tally).toContainText(`${k.students.length - 1} present`);
    await expect(tally).toContainText('1 late');
    await expect(tally).toContainText('0 absent');
    await expect(tally).not.toContainText('not marked');

    const entries = (await (await request.get(`/api/classes/${k.id}/attendance`, { headers })).json()).data as {
      student_id: number;
      status: string;
    }[];
    const statusOf = new Map(entries.map((e) => [e.student_id, e.status]));
    expect(Object.fromEntries(k.students.map((s) => [s.id, statusOf.get(s.id)]))).toEqual(
      Object.fromEntries(k.students.map((s) => [s.id, s.id === late.id ? 'late' : 'attended'])),
    );
  });

  test('a student opens his statistics from his profile and sees his history', async ({ page, request, demo }) => {
    const headers = await demoHeaders(request, demo, 'student');
    const me = (await (await request.get('/api/users/me', { headers })).json()).data;
    const academyId = me.user_roles[0].academy_id as number;
    const total = (await (await request.get(`/api/users/me/attendance?academy_id=${academyId}&period=total`, { headers })).json()).data;
    expect(total.classesAttended).toBeGreaterThan(0);

    await demoSignIn(page, demo, 'student');
    await page.goto('/profil');
    await expect(page.getByTestId('my-statistics')).toContainText(String(total.classesAttended));
    await page.getByRole('link', { name: 'View my statistics' }).click();
    await expect(page.getByRole('heading', { name: 'My Statistics' })).toBeVisible();
    await expect(page.getByTestId('weekly-chart').getByRole('img').first()).toBeVisible();

    await page.getByRole('tablist', { name: 'Period' }).getByRole('tab', { name: 'Total' }).click();
    const summary = page.getByTestId('attendance-summary');
    await expect(summary).toContainText(`${total.classesAttended}Classes attended`);
    await expect(page.getByText('Error loading statistics')).toBeHidden();
  });
});
