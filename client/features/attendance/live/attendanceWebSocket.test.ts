import { createAttendanceWebSocket, type AttendanceLiveListener } from './attendanceWebSocket';
import { parseLiveFrame } from './liveMessages';

class FakeSocket {
  readyState = 0;
  closedWith: [number?, string?] | null = null;
  onopen: (() => void) | null = null;
  onclose: (() => void) | null = null;
  onmessage: ((event: { data: unknown }) => void) | null = null;
  constructor(
    readonly path: string,
    readonly token: string | null,
  ) {}
  open() {
    this.readyState = 1;
    this.onopen?.();
  }
  drop() {
    this.readyState = 3;
    this.onclose?.();
  }
  send(data: unknown) {
    this.onmessage?.({ data });
  }
  close(code?: number, reason?: string) {
    this.closedWith = [code, reason];
    this.readyState = 3;
    this.onclose?.();
  }
}

function setUp() {
  const sockets: FakeSocket[] = [];
  const live = createAttendanceWebSocket((path, token) => {
    const socket = new FakeSocket(path, token);
    sockets.push(socket);
    return socket as unknown as WebSocket;
  });
  live.setToken('access-1');
  const last = () => sockets[sockets.length - 1];
  return { live, sockets, last };
}

describe('attendanceWebSocket', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('opens one channel per class with the token, and ignores a second connect to the same class', () => {
    const { live, sockets, last } = setUp();
    live.subscribe(() => {});
    live.connect(7);
    live.connect(7); // still connecting
    last().open();
    live.connect(7); // open
    expect(sockets).toHaveLength(1);
    expect(last()).toMatchObject({ path: '/api/classes/7/attendance/ws', token: 'access-1' });
    expect(live.isConnected(7)).toBe(true);
    expect(live.isConnected(8)).toBe(false);

    live.connect(8);
    expect(sockets[0].closedWith).toEqual([1000, 'Client disconnect']);
    expect(last().path).toBe('/api/classes/8/attendance/ws');
    expect(live.getCurrentClassId()).toBe(8);
  });

  it('reopens a dropped channel after 1, 2, 4, 8 and 16 s, then gives up', () => {
    const { live, sockets, last } = setUp();
    live.subscribe(() => {});
    live.connect(3);
    for (const delay of [1000, 2000, 4000, 8000, 16000]) {
      const count = sockets.length;
      last().drop();
      vi.advanceTimersByTime(delay - 1);
      expect(sockets).toHaveLength(count);
      vi.advanceTimersByTime(1);
      expect(sockets).toHaveLength(count + 1);
    }
    last().drop();
    vi.advanceTimersByTime(60_000);
    expect(sockets).toHaveLength(6);
  });

  it('starts the schedule again once a reopened channel is up', () => {
    const { live, sockets, last } = setUp();
    live.subscribe(() => {});
    live.connect(3);
    last().drop();
    vi.advanceTimersByTime(1000);
    last().drop();
    vi.advanceTimersByTime(2000);
    last().open();
    last().drop();
    vi.advanceTimersByTime(1000);
    expect(sockets).toHaveLength(4);
  });

  it('closes when the last listener leaves, and a late close of the old channel schedules nothing', () => {
    const { live, sockets, last } = setUp();
    const leaveA = live.subscribe(() => {});
    const leaveB = live.subscribe(() => {});
    live.connect(3);
    last().open();
    leaveA();
    expect(last().closedWith).toBeNull();
    leaveB();
    expect(last().closedWith).toEqual([1000, 'Client disconnect']);
    expect(live.getCurrentClassId()).toBeNull();
    vi.advanceTimersByTime(60_000);
    expect(sockets).toHaveLength(1);
  });

  it('a disconnect cancels a pending reopening', () => {
    const { live, sockets, last } = setUp();
    live.subscribe(() => {});
    live.connect(3);
    last().drop();
    live.disconnect();
    vi.advanceTimersByTime(60_000);
    expect(sockets).toHaveLength(1);
  });

  it('passes readable frames to every listener, even when one of them throws', () => {
    const { live, last } = setUp();
    const seen: unknown[] = [];
    const failing: AttendanceLiveListener = () => {
      throw new Error('broken screen');
    };
    const quiet = vi.spyOn(console, 'error').mockImplementation(() => {});
    live.subscribe(failing);
    live.subscribe((message) => seen.push(message));
    live.connect(3);
    last().open();
    last().send('not json');
    last().send(JSON.stringify({ event: 'qr_scan_count_updated', data: { classId: 3, tokenId: 9, usageCount: 4 } }));
    last().send(JSON.stringify({ event: 'heartbeat' }));
    expect(seen).toEqual([
      { event: 'connected' },
      { event: 'qr_scan_count_updated', data: { classId: 3, tokenId: 9, usageCount: 4, lastScanAt: '' } },
      { event: 'heartbeat' },
    ]);
    quiet.mockRestore();
  });
});

describe('parseLiveFrame', () => {
  it.each([
    ['missing numbers read as 0', '{"event":"qr_scan_count_updated","data":{"lastScanAt":"2026-03-01T10:00:00.000Z"}}',
      { event: 'qr_scan_count_updated', data: { classId: 0, tokenId: 0, usageCount: 0, lastScanAt: '2026-03-01T10:00:00.000Z' } }],
    ['numbers sent as text read as 0', '{"event":"qr_scan_count_updated","data":{"classId":"3","usageCount":2}}',
      { event: 'qr_scan_count_updated', data: { classId: 0, tokenId: 0, usageCount: 2, lastScanAt: '' } }],
    ['an update without data', '{"event":"qr_scan_count_updated"}',
      { event: 'qr_scan_count_updated', data: { classId: 0, tokenId: 0, usageCount: 0, lastScanAt: '' } }],
    ['another event loses its data', '{"event":"something_new","data":{"x":1}}', { event: 'something_new' }],
    ['no event', '{"data":{}}', null],
    ['not an object', '[1,2]', null],
    ['not JSON', '{event', null],
    ['a binary frame', new ArrayBuffer(4), null],
  ])('%s', (_case, frame, expected) => {
    expect(parseLiveFrame(frame)).toEqual(expected);
  });
});
