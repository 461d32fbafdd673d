import { spawn, type ChildProcess } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const serverBinary = process.env.MATWISE_SERVER_BIN ?? join(repo, 'build/server/matwise-server');
const clientDir = join(repo, 'client/dist');
const STARTUP_LIMIT_MS = 30_000;

function freePort(): Promise<number> {
  return new Promise((resolvePort, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const address = probe.address();
      const port = typeof address === 'object' && address ? address.port : 0;
      probe.close(() => resolvePort(port));
    });
  });
}

async function waitForConfig(baseURL: string, server: ChildProcess, output: () => string): Promise<void> {
  const deadline = Date.now() + STARTUP_LIMIT_MS;
  while (Date.now() < deadline) {
    if (server.exitCode !== null) {
      throw new Error(`matwise-server exited with ${server.exitCode} before answering:\n${output()}`);
    }
    try {
      const response = await fetch(`${baseURL}/api/config`);
      if (response.ok) return;
    } catch {
      // Not listening yet.
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`matwise-server did not answer GET /api/config within ${STARTUP_LIMIT_MS} ms:\n${output()}`);
}

/**
 * Starts the real server on a free port with a fresh SQLite database, serving
 * the built client, for the whole run. MATWISE_E2E_BASE_URL points the suite
 * at a server that is already running instead.
 */
export default async function globalSetup(): Promise<(() => Promise<void>) | void> {
  if (process.env.MATWISE_E2E_BASE_URL) return;

  if (!existsSync(serverBinary)) {
    throw new Error(`No server at ${serverBinary}: build it first (make build-server).`);
  }
  if (!existsSync(join(clientDir, 'index.html'))) {
    throw new Error(`No built client at ${clientDir}: build it first (make build-client).`);
  }

  const port = await freePort();
  const dataDir = mkdtempSync(join(tmpdir(), 'matwise-e2e-'));
  let log = '';
  const server = spawn(serverBinary, [], {
    env: {
      ...process.env,
      MATWISE_PORT: String(port),
      MATWISE_BIND: '127.0.0.1',
      MATWISE_DATA_DIR: dataDir,
      MATWISE_CLIENT_DIR: clientDir,
      // The suite's API calls come from one machine but stand for many
      // visitors: it names each one's address (support/accounts.ts), so the
      // per-address sign-up limit sees distinct clients, as in real use.
      MATWISE_TRUSTED_PROXIES: '127.0.0.1',
    },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const keep = (chunk: Buffer) => {
    log = (log + chunk.toString()).slice(-20_000);
  };
  server.stdout?.on('data', keep);
  server.stderr?.on('data', keep);

  const baseURL = `http://127.0.0.1:${port}`;
  const stop = async () => {
    if (server.exitCode === null) {
      const exited = new Promise((r) => server.once('exit', r));
      server.kill('SIGTERM');
      const timer = setTimeout(() => server.kill('SIGKILL'), 5_000);
      await exited;
      clearTimeout(timer);
    }
    rmSync(dataDir, { recursive: true, force: true });
  };

  try {
    await waitForConfig(baseURL, server, () => log);
  } catch (error) {
    await stop();
    throw error;
  }
  // Workers inherit the environment of the process that ran the set-up.
  process.env.MATWISE_E2E_BASE_URL = baseURL;
  process.env.MATWISE_E2E_DATA_DIR = dataDir;
  return stop;
}
