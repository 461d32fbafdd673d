import { execFileSync } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const serverBinary = process.env.MATWISE_SERVER_BIN ?? join(repo, 'build/server/matwise-server');

/**
 * Runs a `matwise-server` command against the database of the server the
 * suite started (the global set-up publishes its data folder).
 */
export function serverCommand(...args: string[]): string {
  const dataDir = process.env.MATWISE_E2E_DATA_DIR;
  if (!dataDir) throw new Error('serverCommand needs the server started by the global set-up');
  return execFileSync(serverBinary, args, {
    env: { ...process.env, MATWISE_DATA_DIR: dataDir },
    encoding: 'utf8',
  });
}
