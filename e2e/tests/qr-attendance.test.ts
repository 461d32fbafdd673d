import { execFileSync } from 'node:child_process';
import type { APIRequestContext } from '@playwright/test';
import { rememberEarlierSignIn } from '../support/fixtures';
import { demoHeaders, demoSignIn, expect, test, type Demo } from '../support/demoServer';

interface ClassRow {
  id: number;
  title: string;
  status: string;
  start_time: string;
  professor_id: number | null;
  participants_count: number;
  max_capacity: number | null;
}

const json = async (answer: Promise<{ json(): Promise<unknown> }>) => ((await (await answer).json()) as { data: unknown }).data;

/**
 * One of the professor's coming classes, moved to start in a few minutes so
 * that check-in is open, with the demo student enrolled.
 */
async function classStartingSoon(request: APIRequestContext, demo: Demo) {
  const professor = await demoHeaders(request, demo, 'professor');
  const student = await demoHeaders(request, demo, 'student');
  const me = (await json(request.get('/api/users/me', { headers: professor }))) as { id: number; user_roles: { academy_id: number }[] };
  const academyId = me.user_roles[0].academy_id;
  // From today on: the demo academy's attendance history holds many past classes.
  const params = { start_date: new Date().toISOString().slice(0, 10), per_page: 100 };
  const classes = (await json(request.get(`/api/academies/${academyId}/classes`, { headers: professor, params }))) as ClassRow[];
  const k = classes.find(
    (c) =>
      c.status === 'normal' &&
      c.professor_id === me.id &&
      Date.parse(c.start_time) > Date.now() + 3600_000 &&
      (c.max_capacity === null || c.participants_count < c.max_capacity),
  )!;
  const moved = await request.put(`/api/classes/${k.id}`, {
    headers: professor,
    data: { actual_date: new Date(Date.now() + 10 * 60_000).toISOString() },
  });
  expect(moved.status()).toBe(200);
  const joined = await request.post(`/api/classes/${k.id}/join`, { headers: student });
  expect(joined.status()).toBeLessThan(300);
  return { k, academyId, professor };
}

test.describe('QR check-in', () => {
  test.setTimeout(120_000);

  test('a professor shows a code, a student opens its link and is marked present', async ({ page, browser, request, demo }) => {
    const { k, academyId, professor } = await classStartingSoon(request, demo);

    await demoSignIn(page, demo, 'professor');
    await page.goto(`/course-modal?id=${k.id}&academyId=${academyId}`);
    await page.getByRole('button', { name: 'Show the attendance QR code' }).click();
    await expect(page.getByText('No active QR Code')).toBeVisible();
    await page.getByRole('radio', { name: '20 min' }).click();
    await page.getByRole('button', { name: 'Generate QR Code' }).click();

    const code = page.getByRole('img', { name: `QR code to check in to ${k.title}` });
    await expect(code).toBeVisible();
    const countdown = page.getByTestId('qr-countdown');
    // Twenty minutes, less the moments a busy machine takes to draw it.
    await expect(countdown).toHaveText(/^(20:00|1\d:\d\d)$/);
    const shown = await countdown.textContent();
    await expect(countdown).not.toHaveText(shown!);
    await expect(page.getByTestId('qr-scan-count')).toHaveText('0');

    // The drawn code carries the server's link for this class.
    const active = (await json(request.get(`/api/classes/${k.id}/attendance/qr-token`, { headers: professor }))) as {
      has_active_token: boolean;
      token: { qr_url: string };
    };
    expect(active.has_active_token).toBe(true);
    await expect(code).toHaveAttribute('data-qr-text', active.token.qr_url);
    // Read back from its pixels, as a phone's camera would, the code is that link.
    const shot = test.info().outputPath('qr.png');
    await code.screenshot({ path: shot });
    expect(execFileSync('zbarimg', ['--quiet', '--raw', shot], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim()).toBe(active.token.qr_url);
    const link = new URL(active.token.qr_url);
    expect(link.pathname).toBe('/validate-attendance');

    const studentContext = await browser.newContext({ baseURL: demo.url });
    try {
      const studentPage = await studentContext.newPage();
      await demoSignIn(studentPage, demo, 'student');
      await studentPage.goto(`${link.pathname}${link.search}`);
      const outcome = studentPage.getByRole('status');
      await expect(outcome).toContainText('Attendance validated!');
      await expect(outcome).toContainText(k.title);
    } finally {
      await studentContext.close();
    }

    const entries = (await json(request.get(`/api/classes/${k.id}/attendance`, { headers: professor }))) as {
      student_id: number;
      status: string;
      marked_via: string | null;
    }[];
    const studentId = ((await json(request.get('/api/users/me', { headers: await demoHeaders(request, demo, 'student') }))) as { id: number }).id;
    expect(entries.find((e) => e.student_id === studentId)).toMatchObject({ status: 'attended', marked_via: 'qr' });

    // The professor's count follows the scan over the live channel, well before
    // the token's next refetch (every 60 s).
    await expect(page.getByTestId('qr-scan-count')).toHaveText('1', { timeout: 10_000 });

    // A signed-out visitor opening the same link signs in first and is brought back to it.
    const visitorContext = await browser.newContext({ baseURL: demo.url });
    try {
      const visitor = await visitorContext.newPage();
      await rememberEarlierSignIn(visitor);
      // Analytics already declined: the consent question would sit over the check-in screen.
      await visitor.addInitScript(() => {
        localStorage.setItem(
          'matwise-analytics-consent',
          JSON.stringify({ state: { hasConsented: false, consentedAt: Date.now() }, version: 0 }),
        );
      });
      await visitor.goto(`${link.pathname}${link.search}`);
      await expect(visitor).toHaveURL(/\/login$/);
      await visitor.getByLabel('Email').fill('student@matwise.example');
      await visitor.getByLabel('Password', { exact: true }).fill(demo.password('student'));
      await visitor.getByRole('button', { name: 'Log in' }).click();
      await expect(visitor).toHaveURL(/\/validate-attendance\?token=/);
      await expect(visitor.getByRole('alert')).toContainText('Your attendance has already been validated');
    } finally {
      await visitorContext.close();
    }
  });
});
