import type { APIRequestContext } from '@playwright/test';
import { demoHeaders, demoSignIn, expect, test } from '../support/demoServer';

// The home tab's schedule against the demo academy's weekly timetable.
const HOME = '/';

/** Every class title the demo academy's timetable can show: its rules' and its stored classes'. */
async function timetableTitles(request: APIRequestContext, headers: Record<string, string>): Promise<Set<string>> {
  const me = (await (await request.get('/api/users/me', { headers })).json()).data;
  const academyId = me.user_roles[0].academy_id as number;
  const rules = (await (await request.get(`/api/academies/${academyId}/recurrence-rules`, { headers })).json()).data as { title: string }[];
  const day = (offset: number) => new Date(Date.now() + offset * 86_400_000).toISOString().slice(0, 10);
  const classes = (
    await (await request.get(`/api/academies/${academyId}/classes?start_date=${day(-45)}&end_date=${day(45)}&per_page=1000`, { headers })).json()
  ).data as { title: string }[];
  return new Set([...rules, ...classes].map((k) => k.title.trim()));
}

test.describe('agenda calendar', () => {
  test.setTimeout(90_000);

  test('a student switches day, week and month views over the timetable and opens a class', async ({ page, request, demo }) => {
    const titles = await timetableTitles(request, await demoHeaders(request, demo, 'student'));
    expect(titles.size).toBeGreaterThan(0);
    await demoSignIn(page, demo, 'student');
    await page.goto(HOME);

    const schedule = page.getByTestId('schedule-view');
    // A student who never chose sees the day.
    await expect(schedule.getByRole('radio', { name: 'Day' })).toHaveAttribute('aria-checked', 'true');
    await expect(schedule.getByRole('tab', { name: 'Today' })).toHaveAttribute('aria-selected', 'true');
    await expect(schedule.getByTestId('class-item').or(schedule.getByText('No events scheduled for today')).first()).toBeVisible();

    await schedule.getByRole('radio', { name: 'Week' }).click();
    const blocks = schedule.getByTestId('week-event');
    await expect(blocks.first()).toBeVisible();
    for (const text of await blocks.locator('span:first-child').allInnerTexts()) expect(titles).toContain(text.trim());

    await schedule.getByRole('radio', { name: 'Month' }).click();
    const marks = schedule.getByTestId('month-event');
    await expect(marks.first()).toBeVisible();
    // Seven classes a week at least make a month's grid.
    expect(await marks.count()).toBeGreaterThan(20);
    const first = (await marks.first().innerText()).trim();
    expect(first).toMatch(/^\d{2}:\d{2} /);
    expect(titles).toContain(first.slice(6));

    // The chosen mode is kept; opening a block shows the class screen.
    await page.reload();
    await expect(schedule.getByRole('radio', { name: 'Month' })).toHaveAttribute('aria-checked', 'true');
    await schedule.getByRole('radio', { name: 'Week' }).click();
    const block = blocks.first();
    const title = (await block.locator('span:first-child').innerText()).trim();
    await block.click();
    await expect(page.getByRole('heading', { level: 2, name: title })).toBeVisible();
    expect(new URL(page.url()).pathname).toBe('/course-modal');
  });
});
