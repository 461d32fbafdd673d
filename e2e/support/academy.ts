import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { APIRequestContext, Page } from '@playwright/test';
import { signUp, type Account } from './accounts';
import { expect } from './fixtures';
import { serverCommand } from './serverCommand';

export async function tokenOf(request: APIRequestContext, account: Account): Promise<string> {
  const answer = await request.post('/api/auth/login', { data: { login: account.email, password: account.password } });
  expect(answer.status(), await answer.text()).toBe(200);
  return (await answer.json()).data.access_token as string;
}

/** An approved academy made through the API by a fresh owner, and its join code. */
export async function approvedAcademy(request: APIRequestContext): Promise<{ id: number; code: string; name: string; owner: Account }> {
  const owner = await signUp(request, 'owner', { phoneNumber: '+33600000000' });
  const headers = { Authorization: `Bearer ${await tokenOf(request, owner)}` };
  const name = `Lyon BJJ ${Date.now()}`;
  const created = await request.post('/api/academies/draft', {
    headers,
    data: {
      name,
      size: '10-50',
      website: 'https://lyon-bjj.example',
      addresses: [
        {
          name: 'Main dojo',
          place_id: `MANUAL_${Date.now()}`,
          is_primary: true,
          formatted_address: '12 rue Garibaldi, 69003 Lyon, France',
          latitude: 0,
          longitude: 0,
          street_number: '',
          street_name: '12 rue Garibaldi',
          city: 'Lyon',
          postal_code: '69003',
          country: 'France',
          country_code: '',
        },
      ],
    },
  });
  expect(created.status(), await created.text()).toBe(201);
  const id = (await created.json()).data.id as number;
  serverCommand('academy', 'approve', String(id));
  const academy = await request.get(`/api/academies/${id}`, { headers });
  return { id, name, owner, code: (await academy.json()).data.join_code as string };
}

export async function signIn(page: Page, account: Account): Promise<void> {
  await page.goto('/login');
  await page.getByLabel('Email').fill(account.email);
  await page.getByLabel('Password', { exact: true }).fill(account.password);
  await page.getByRole('button', { name: 'Log in' }).click();
}

/**
 * The first match of `pattern` in the newest e-mail to this address, from the
 * mail folder the server writes; the text part may be plain, quoted-printable or base64.
 */
export function mailMatch(email: string, pattern: RegExp): RegExpExecArray | null {
  const folder = join(process.env.MATWISE_E2E_DATA_DIR ?? '', 'mail');
  let names: string[];
  try {
    names = readdirSync(folder).filter((name) => name.endsWith('.eml')).sort().reverse();
  } catch {
    return null;
  }
  for (const name of names) {
    const raw = readFileSync(join(folder, name), 'utf8');
    if (!raw.includes(email)) continue;
    const decoded = raw
      .split(/\r?\n\r?\n/)
      .map((part) => Buffer.from(part.replace(/\s+/g, ''), 'base64').toString('utf8'))
      .join('\n');
    const unwrapped = raw.replace(/=\r?\n/g, '').replace(/=([0-9A-F]{2})/g, (_all, hex: string) => String.fromCharCode(parseInt(hex, 16)));
    const found = pattern.exec(`${raw}\n${unwrapped}\n${decoded}`);
    if (found) return found;
  }
  return null;
}
