import { createServer, type IncomingMessage, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { gunzipSync } from 'node:zlib';
import { AnalyticsEvents } from '@/services/analytics/events';
import { PostHog } from 'posthog-js';
import { createAnalyticsClient, type AnalyticsClient } from './posthog';

interface ReceivedEvent {
  event: string;
  properties: Record<string, unknown>;
}

// A stand-in for the analytics host: answers everything, keeps every event it is sent.
let server: Server;
let host: string;
let received: ReceivedEvent[] = [];

async function readBody(request: IncomingMessage): Promise<Buffer> {
  const chunks: Buffer[] = [];
  for await (const chunk of request) chunks.push(chunk as Buffer);
  return Buffer.concat(chunks);
}

// posthog-js sends gzip, base64 form data or plain JSON depending on what the page supports.
function decodeEvents(url: string, body: Buffer): ReceivedEvent[] {
  if (body.length === 0) return [];
  const compression = new URL(url, 'http://host').searchParams.get('compression');
  let text: string;
  if (compression === 'gzip-js' || (body[0] === 0x1f && body[1] === 0x8b)) text = gunzipSync(body).toString('utf8');
  else if (compression === 'base64') {
    const data = new URLSearchParams(body.toString('utf8')).get('data') ?? '';
    text = Buffer.from(data, 'base64').toString('utf8');
  } else text = body.toString('utf8');
  try {
    const parsed: unknown = JSON.parse(text);
    const list = Array.isArray(parsed) ? parsed : ((parsed as { batch?: unknown[] }).batch ?? [parsed]);
    return (list as ReceivedEvent[]).filter((item) => typeof item?.event === 'string');
  } catch {
    return [];
  }
}

beforeAll(async () => {
  server = createServer((request, response) => {
    response.setHeader('Access-Control-Allow-Origin', request.headers.origin ?? '*');
    response.setHeader('Access-Control-Allow-Credentials', 'true');
    response.setHeader('Access-Control-Allow-Headers', request.headers['access-control-request-headers'] ?? '*');
    response.setHeader('Access-Control-Allow-Methods', 'GET, POST, OPTIONS');
    void readBody(request).then((body) => {
      received.push(...decodeEvents(request.url ?? '/', body));
      response.setHeader('Content-Type', 'application/json');
      response.end('{"status": 1}');
    });
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  host = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
});

afterAll(async () => {
  await new Promise((resolve) => server.close(resolve));
});

beforeEach(() => {
  received = [];
  localStorage.clear();
  document.cookie.split(';').forEach((cookie) => {
    document.cookie = `${cookie.split('=')[0].trim()}=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=/`;
  });
});

let project = 0;
function newClient(): AnalyticsClient {
  // A project key per test, so no consent state carries over between tests.
  project += 1;
  return createAnalyticsClient({ key: `phc_test_${project}`, host });
}

const names = () => received.map((item) => item.event);

describe('analytics client', () => {
  it('is switched off without a key: calls are accepted and nothing is queued', () => {
    const client = createAnalyticsClient({ key: '', host });
    client.optIn();
    client.capture(AnalyticsEvents.USER_LOGGED_OUT);
    expect(client.isEnabled).toBe(false);
    expect(client.isOptedIn()).toBe(false);
  });

  it('sends a catalogued event with its properties once consent is given', async () => {
    const client = newClient();
    client.optIn();
    client.capture(AnalyticsEvents.CLASS_JOINED, { class_id: 42, recurrence_rule_id: 7 });
    client.flush();

    await vi.waitFor(() => expect(names()).toContain('class_joined'), { timeout: 5_000, interval: 50 });
    expect(received.find((item) => item.event === 'class_joined')?.properties).toMatchObject({
      class_id: 42,
      recurrence_rule_id: 7,
    });
  });

  it.each([
    { name: 'declined', answer: (client: AnalyticsClient) => client.optOut() },
    { name: 'never answered', answer: () => {} },
  ])('sends nothing while consent is $name, even with a key configured', async ({ answer }) => {
    const client = newClient();
    answer(client);
    client.capture(AnalyticsEvents.POST_CREATED, { post_type: 'poll', has_image: false });
    client.screen('/feed', { previous_screen: null });
    client.identify('17', { email: 'ana@example.com' });
    client.flush();

    // Anything sent earlier would reach the host before this marker does.
    const marker = newClient();
    marker.optIn();
    marker.capture(AnalyticsEvents.USER_LOGGED_OUT);
    marker.flush();
    await vi.waitFor(() => expect(names()).toContain('user_logged_out'), { timeout: 5_000, interval: 50 });

    expect(names()).not.toContain('post_created');
    expect(names()).not.toContain('$screen');
    expect(names()).not.toContain('$identify');
  });

  it('hands events over in batches of 20, or 10 s after the first, and none once opted out', () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    const handedOver = vi.spyOn(PostHog.prototype, 'capture').mockReturnValue(undefined);
    try {
      const client = newClient();
      client.optIn();
      const sent = () => handedOver.mock.calls.map(([event]) => event);

      for (let i = 0; i < 19; i += 1) client.capture(`early_${i}`);
      expect(sent()).toEqual([]);
      client.capture('early_19');
      expect(sent()).toHaveLength(20);

      client.capture('late');
      vi.advanceTimersByTime(9_999);
      expect(sent()).toHaveLength(20);
      vi.advanceTimersByTime(1);
      expect(sent().at(-1)).toBe('late');

      handedOver.mockClear();
      client.optOut();
      client.capture('ignored_while_out');
      client.flush();
      expect(sent()).toEqual([]);
    } finally {
      handedOver.mockRestore();
      vi.useRealTimers();
    }
  });
});
