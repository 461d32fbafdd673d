import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { APIRequestContext, Page } from '@playwright/test';
import { expect, rememberEarlierSignIn, test as base } from '../support/fixtures';

// The class screen needs a living academy: a server of its own, started with
// the demo week of classes, teachers and enrolled members.
const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const serverBinary = process.env.MATWISE_SERVER_BIN ?? join(repo, 'build/server/matwise-server');

interface Demo {
  url: string;
  password: (who: 'owner' | 'professor' | 'student') => string;
}

function freePort(): Promise<number> {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const address = probe.address();
      probe.close(() => done(typeof address === 'object' && address ? address.port : 0));
    });
  });
}

async function answering(url: string, server: ChildProcess): Promise<void> {
  const deadline = Date.now() + 60_000;
  while (Date.now() < deadline && server.exitCode === null) {
    const ok = await fetch(`${url}/api/config`).then((r) => r.ok, () => false);
    if (ok) return;
    await new Promise((r) => setTimeout(r, 200));
  }
  throw new Error('the demo server did not start');
}

const test = base.extend<object, { demo: Demo }>({
  demo: [
    async ({}, use) => {
      const port = await freePort();
      const dataDir = mkdtempSync(join(tmpdir(), 'matwise-e2e-demo-'));
      const server = spawn(serverBinary, [], {
        env: {
          ...process.env,
          MATWISE_PORT: String(port),
          MATWISE_BIND: '127.0.0.1',
          MATWISE_DATA_DIR: dataDir,
          MATWISE_CLIENT_DIR: join(repo, 'client/dist'),
          MATWISE_DEMO_DATA: '1',
        },
        stdio: 'ignore',
      });
      const url = `http://127.0.0.1:${port}`;
      try {
        await answering(url, server);
        const accounts = readFileSync(join(dataDir, 'demo-accounts.txt'), 'utf8');
        await use({
          url,
          password: (who) => new RegExp(`${who}@matwise\\.example\\s+password\\s+(\\S+)`).exec(accounts)![1],
        });
      } finally {
        server.kill('SIGTERM');
        await new Promise((r) => (server.exitCode === null ? server.once('exit', r) : r(null)));
        rmSync(dataDir, { recursive: true, force: true });
      }
    },
    { scope: 'worker' },
  ],
  baseURL: async ({ demo }, use) => {
    await use(demo.url);
  },
});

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

async function tokenFor(request: APIRequestContext, demo: Demo, who: 'owner' | 'professor' | 'student') {
  const answer = await request.post('/api/auth/login', { data: { login: `${who}@matwise.example`, password: demo.password(who) } });
  expect(answer.status()).toBe(200);
  return { Authorization: `Bearer ${(await answer.json()).data.access_token}` };
}

/** The coming classes of the demo academy as this user sees them, soonest first. */
async function comingClasses(request: APIRequestContext, headers: Record<string, string>) {
  const me = (await (await request.get('/api/users/me', { headers })).json()).data;
  const academyId = me.user_roles[0].academy_id as number;
  const list = (await (await request.get(`/api/academies/${academyId}/classes`, { headers })).json()).data as ClassRow[];
  const soon = Date.now() + 2 * 3600_000;
  return { academyId, userId: me.id as number, classes: list.filter((k) => k.status === 'normal' && Date.parse(k.start_time) > soon) };
}

async function signIn(page: Page, demo: Demo, who: 'owner' | 'professor' | 'student') {
  await rememberEarlierSignIn(page);
  await page.goto('/login');
  await page.getByLabel('Email').fill(`${who}@matwise.example`);
  await page.getByLabel('Password', { exact: true }).fill(demo.password(who));
  await page.getByRole('button', { name: 'Log in' }).click();
  await page.getByRole('button', { name: 'No thanks' }).click();
}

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
