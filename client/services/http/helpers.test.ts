import { setAuthTokens } from '@/services/apiClient';
import { unwrapEnvelope } from './envelope';
import { liveChannelUrl, openLiveChannel } from './liveChannel';
import { uploadToPresignedUrl } from './upload';

describe('unwrapEnvelope', () => {
  it.each([
    ['payload under data', { data: { id: 1 } }, { id: 1 }],
    ['bare body', { id: 1 }, { id: 1 }],
    ['empty data falls back to the body', { data: null, total: 0 }, { data: null, total: 0 }],
    ['an empty list under data is still the payload', { data: [], total: 0 }, []],
    ['no body', null, null],
  ])('%s', (_name, body, expected) => {
    expect(unwrapEnvelope(body)).toEqual(expected);
  });
});

describe('uploadToPresignedUrl', () => {
  afterEach(() => vi.unstubAllGlobals());

  function storageAnswering(status: number, statusText: string, body: string) {
    const fetchMock = vi.fn(async () => ({ ok: status < 300, status, statusText, text: async () => body }) as Response);
    vi.stubGlobal('fetch', fetchMock);
    return fetchMock;
  }

  it('PUTs the JPEG with the storage headers and no session token', async () => {
    setAuthTokens('secret-access', 'secret-refresh', null);
    const fetchMock = storageAnswering(200, 'OK', '');
    const bytes = new Uint8Array([0xff, 0xd8]);

    await uploadToPresignedUrl('https://files.test/up?sig=1', bytes, { 'x-amz-acl': 'public-read', 'content-type': 'x' });

    const [url, init] = fetchMock.mock.calls[0] as unknown as [string, RequestInit];
    const headers = new Headers(init.headers);
    expect(url).toBe('https://files.test/up?sig=1');
    expect(init.method).toBe('PUT');
    expect(init.body).toBe(bytes);
    expect(headers.get('Content-Type')).toBe('image/jpeg');
    expect(headers.get('x-amz-acl')).toBe('public-read');
    expect(headers.has('Authorization')).toBe(false);
  });

  it('fails with the status, its text and the answer body', async () => {
    storageAnswering(403, 'Forbidden', 'signature expired');

    await expect(uploadToPresignedUrl('https://files.test/up', new Uint8Array())).rejects.toThrow(
      'Upload failed: 403 Forbidden - signature expired',
    );
  });
});

describe('live channels', () => {
  it.each([
    ['http becomes ws', 'http://127.0.0.1:8080', 'ws://127.0.0.1:8080/api/classes/4/attendance/ws'],
    ['https becomes wss', 'https://api.example.org', 'wss://api.example.org/api/classes/4/attendance/ws'],
  ])('%s', (_name, base, expected) => {
    expect(liveChannelUrl('/api/classes/4/attendance/ws', base)).toBe(expected);
  });

  it.each([
    ['offers the token as sub-protocol', 'tok', [['ws-url', ['Bearer-tok']]]],
    ['offers no sub-protocol without a token', null, [['ws-url']]],
  ])('%s', (_name, token, expected) => {
    const opened: unknown[][] = [];
    vi.stubGlobal(
      'WebSocket',
      class {
        constructor(...args: unknown[]) {
          opened.push(args.map((arg) => (typeof arg === 'string' && arg.startsWith('ws') ? 'ws-url' : arg)));
        }
      },
    );
    openLiveChannel('/api/x/ws', token);
    vi.unstubAllGlobals();
    expect(opened).toEqual(expected);
  });
});
