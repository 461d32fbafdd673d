import type { APIRequestContext, Page } from '@playwright/test';
import { demoHeaders, demoSignIn, expect, test } from '../support/demoServer';

// The teaching library end to end against the demo academy: a professor adds
// a material to a class, a student who attended rates it, and the owner sees
// the ratings, down to the student who struggles.
interface ClassRow {
  id: number;
  title: string;
  status: string;
  start_time: string;
  end_time: string;
  professor_id: number | null;
  students: { id: number }[];
}

async function academyOf(request: APIRequestContext, headers: Record<string, string>) {
  const me = (await (await request.get('/api/users/me', { headers })).json()).data;
  return { academyId: me.user_roles[0].academy_id as number, userId: me.id as number };
}

async function classesBetween(request: APIRequestContext, headers: Record<string, string>, academyId: number, from: Date, to: Date) {
  const day = (d: Date) => d.toISOString().slice(0, 10);
  const answer = await request.get(`/api/academies/${academyId}/classes?start_date=${day(from)}&end_date=${day(to)}&per_page=200`, { headers });
  return ((await answer.json()).data as ClassRow[]).filter((k) => k.status !== 'canceled');
}

async function okAlert(page: Page, message: string) {
  const alert = page.getByRole('alertdialog').filter({ hasText: message });
  await expect(alert).toBeVisible();
  await alert.getByRole('button', { name: 'OK' }).click();
}

test.describe('teaching materials and ratings', () => {
  test.setTimeout(120_000);

  test('a professor creates a material with a video and two tags for a class of today', async ({ page, request, demo }) => {
    const headers = await demoHeaders(request, demo, 'professor');
    const { academyId } = await academyOf(request, headers);
    const now = new Date();
    const tomorrow = new Date(now.getTime() + 24 * 3600_000);
    const coming = (await classesBetween(request, headers, academyId, now, tomorrow)).filter((k) => Date.parse(k.start_time) > Date.now());
    expect(coming.length, 'the demo academy has a class still to come').toBeGreaterThan(0);
    const k = coming[0]!;

    await demoSignIn(page, demo, 'professor');
    await page.goto(`/course-modal?id=${k.id}&academyId=${academyId}`);
    await page.getByRole('button', { name: 'More actions' }).click();
    await page.getByRole('dialog', { name: 'Class actions' }).getByRole('button', { name: 'Add material' }).click();
    await page.getByRole('button', { name: 'Create new material' }).click();
    await expect(page).toHaveURL(/\/add-class-material\?/);

    const title = `Berimbolo depuis la De La Riva ${Date.now()}`;
    await page.getByLabel('Title').fill(title);
    await page.getByLabel('YouTube link (optional)').fill('https://www.youtube.com/watch?v=dQw4w9WgXcQ');
    await expect(page.getByText('Video preview')).toBeVisible();
    await page.getByRole('button', { name: 'Browse all tags' }).click();
    const browser = page.getByRole('dialog').filter({ hasText: 'System tags' });
    await browser.getByRole('checkbox', { name: 'Garde', exact: true }).click();
    await browser.getByRole('checkbox', { name: 'Renversement', exact: true }).click();
    await browser.getByRole('button', { name: 'Confirm' }).click();
    await expect(page.getByText('Selected tags (2)')).toBeVisible();
    await page.getByRole('button', { name: 'Create material' }).click();
    await okAlert(page, 'Material created and added to class');

    const linked = (await (await request.get(`/api/classes/${k.id}/materials`, { headers })).json()).data as {
      title: string;
      youtube_link: string;
      tagV2: { label: string }[];
    }[];
    const made = linked.find((m) => m.title === title);
    expect(made).toBeTruthy();
    expect(made!.youtube_link).toContain('dQw4w9WgXcQ');
    expect(made!.tagV2.map((t) => t.label).sort()).toEqual(['Garde', 'Renversement']);
  });

  test('a student who attended rates a material; the owner sees the average and the student below the threshold', async ({
    page,
    browser,
    request,
    demo,
  }) => {
    const staff = await demoHeaders(request, demo, 'professor');
    const student = await demoHeaders(request, demo, 'student');
    const { academyId } = await academyOf(request, staff);
    const { userId: studentId } = await academyOf(request, student);

    // A class of the last two weeks that is over, with the demo student on the list, marked present.
    const now = new Date();
    const past = (await classesBetween(request, staff, academyId, new Date(now.getTime() - 13 * 24 * 3600_000), now)).filter(
      (k) => Date.parse(k.end_time) < Date.now() && k.students.some((s) => s.id === studentId),
    );
    expect(past.length, 'the demo student took part in a recent class').toBeGreaterThan(0);
    const k = past[past.length - 1]!;
    const created = await request.post(`/api/academies/${academyId}/materials`, {
      headers: staff,
      data: { title: `Sortie de cross-side ${Date.now()}`, content: 'Cadrer, pont, remettre la garde.', material_tag_ids: [1], youtube_link: '', web_link: '' },
    });
    expect(created.status()).toBe(201);
    const material = (await created.json()).data as { id: number; title: string };
    const current = (await (await request.get(`/api/classes/${k.id}/materials`, { headers: staff })).json()).data as { id: number }[];
    const put = await request.put(`/api/classes/${k.id}`, { headers: staff, data: { materials: [...current.map((m) => m.id), material.id] } });
    expect(put.ok()).toBeTruthy();
    const marked = await request.post(`/api/classes/${k.id}/students/${studentId}/attendance`, { headers: staff, data: { status: 'attended' } });
    expect(marked.ok(), await marked.text()).toBeTruthy();

    // The student rates from his to-do list.
    await demoSignIn(page, demo, 'student');
    await page.getByRole('tab', { name: /To do/ }).click();
    const task = page.getByTestId('task-card').filter({ hasText: material.title });
    await expect(task).toBeVisible();
    await task.getByRole('button').first().click();
    await expect(page).toHaveURL(new RegExp(`/materials/${material.id}/rate\\?classId=${k.id}`));
    await page.getByRole('button', { name: 'Adapted to my game: 1 star', exact: true }).click();
    await page.getByRole('button', { name: 'Technique understood: 2 stars', exact: true }).click();
    await page.getByRole('button', { name: 'Submit my ratings' }).click();
    await okAlert(page, 'Thank you for your rating!');

    const mine = (await (await request.get(`/api/classes/${k.id}/materials/${material.id}/ratings`, { headers: student })).json()).data;
    expect(mine.ratings).toHaveLength(2);

    // The owner's material detail: the academy average and the student flagged.
    const owner = await demoHeaders(request, demo, 'owner');
    const overview = (await (await request.get(`/api/academies/${academyId}/materials/${material.id}/ratings/overview`, { headers: owner })).json()).data;
    expect(overview).toMatchObject({ average: 1.5, rating_count: 2 });
    const ownerPage = await (await browser.newContext({ baseURL: demo.url })).newPage();
    await demoSignIn(ownerPage, demo, 'owner');
    await ownerPage.goto(`/owner/materials/${material.id}`);
    await expect(ownerPage.getByText('Ratings - Academy')).toBeVisible();
    await ownerPage.getByRole('tab', { name: /Students/ }).click();
    await expect(ownerPage.getByText('Students needing attention')).toBeVisible();
    await expect(ownerPage.getByText('1 student in difficulty (average < 2.5)')).toBeVisible();

    // The student's fighter profile counts the material as not suited to his game.
    const stats = (await (await request.get(`/api/users/${studentId}/stats/academies/${academyId}/materials`, { headers: student })).json()).data;
    const entry = stats.non_preferred.find((e: { material_id: number }) => e.material_id === material.id);
    expect(entry).toMatchObject({ relevance_score: 1, understanding_score: 2 });
  });
});
