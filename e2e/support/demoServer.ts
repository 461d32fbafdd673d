import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { APIRequestContext, Page } from '@playwright/test';
import { expect, rememberEarlierSignIn, test as base } from './fixtures';

// Screens that need a living academy run against a server of their own,
// started with the demo data: the weekly timetable, teachers and members.
const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const serverBinary = process.env.MATWISE_SERVER_BIN ?? join(repo, 'build/server/matwise-server');

export type DemoAccount = 'owner' | 'professor' | 'student';

export interface Demo {
  url: string;
  /** The server's data folder, for its command line. */
  dataDir: string;
  password: (who: DemoAccount) => string;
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

/** The suite's test, with `demo` (one server per worker) as the base address. */
export const test = base.extend<object, { demo: Demo }>({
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
          dataDir,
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

export { expect };

/** The bearer header of a demo account, for checking what the server holds. */
export async function demoHeaders(request: APIRequestContext, demo: Demo, who: DemoAccount): Promise<Record<string, string>> {
  const answer = await request.post('/api/auth/login', { data: { login: `${who}@matwise.example`, password: demo.password(who) } });
  expect(answer.status()).toBe(200);
  return { Authorization: `Bearer ${(await answer.json()).data.access_token}` };
}

export async function demoSignIn(page: Page, demo: Demo, who: DemoAccount): Promise<void> {
  await rememberEarlierSignIn(page);
  await page.goto('/login');
  await page.getByLabel('Email').fill(`${who}@matwise.example`);
  await page.getByLabel('Password', { exact: true }).fill(demo.password(who));
  await page.getByRole('button', { name: 'Log in' }).click();
  await page.getByRole('button', { name: 'No thanks' }).click();
}
