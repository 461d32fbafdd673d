import { demoHeaders, demoSignIn, expect, test } from '../support/demoServer';

// The home tab against the demo academy: its members' enrolments and the
// teaching team's tasks.
interface ClassRow {
  id: number;
  title: string;
  status: string;
  start_time: string;
  is_enrolled: boolean;
  enrollment_status: string | null;
}

test.describe('home tab', () => {
  test.setTimeout(90_000);

  test('a student finds a class he is enrolled in under Enrollments', async ({ page, request, demo }) => {
    const headers = await demoHeaders(request, demo, 'student');
    const me = (await (await request.get('/api/users/me', { headers })).json()).data;
    const academyId = me.user_roles[0].academy_id as number;
    const today = new Date().toISOString().slice(0, 10);
    const list = (await (await request.get(`/api/academies/${academyId}/classes?start_date=${today}&per_page=200`, { headers })).json())
      .data as ClassRow[];
    const enrolled = list.find((k) => k.is_enrolled && k.enrollment_status !== 'canceled' && Date.parse(k.start_time) > Date.now());
    expect(enrolled, 'the demo student has a coming enrolment').toBeTruthy();

    await demoSignIn(page, demo, 'student');
    await expect(page.getByRole('tab', { name: 'Schedule' })).toHaveAttribute('aria-selected', 'true');
    await page.getByRole('tab', { name: 'Enrollments' }).click();
    const card = page.getByTestId('class-item').filter({ hasText: enrolled!.title }).first();
    await expect(card).toBeVisible();
    await expect(card.getByTestId('class-item-mark')).toHaveAttribute('data-mark', 'enrolled');
    await card.getByRole('link').click();
    await expect(page).toHaveURL(new RegExp(`/course-modal\\?id=${enrolled!.id}&`));
  });

  test('the professor finds attendance to mark under To do', async ({ page, request, demo }) => {
    const headers = await demoHeaders(request, demo, 'professor');
    const me = (await (await request.get('/api/users/me', { headers })).json()).data;
    const academyId = me.user_roles[0].academy_id as number;
    const tasks = (await (await request.get(`/api/users/me/tasks?academy_id=${academyId}`, { headers })).json()).data;
    expect(tasks.count).toBeGreaterThan(0);

    await demoSignIn(page, demo, 'professor');
    const todo = page.getByRole('tab', { name: /To do/ });
    await expect(todo.getByTestId('todo-badge')).toHaveText(tasks.count > 99 ? '99+' : String(tasks.count));
    await todo.click();
    const cards = page.getByTestId('task-card').and(page.locator('[data-type="mark_attendance"]'));
    await expect(cards.first()).toBeVisible();
    await cards.first().getByRole('button').first().click();
    await expect(page).toHaveURL(/\/attendance-modal\?.*classId=\d+/);
  });
});
