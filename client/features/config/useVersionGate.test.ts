import { act, renderHook } from '@testing-library/react';
import type { ServiceConfig } from './types';
import { LAST_CONFIG_CHECK_KEY } from './gateRules';
import { useVersionGate } from './useVersionGate';

const START = new Date('2025-05-01T12:00:00.000Z');

const UP_TO_DATE: ServiceConfig = {
  maintenance: false,
  maintenanceMessage: null,
  androidAppLastVersion: '1.0.9',
  androidAppLastMandatoryVersion: '1.0.0',
};
const NEWER: ServiceConfig = { ...UP_TO_DATE, androidAppLastVersion: '1.0.10' };
const REQUIRED: ServiceConfig = { ...UP_TO_DATE, androidAppLastMandatoryVersion: '1.0.10' };

type Answer = ServiceConfig | 'network' | 'server-error' | 'hang';

/** A fetch that answers each request from the script in turn; "hang" waits for the abort. */
function scriptFetch(...answers: Answer[]) {
  const fetchMock = vi.fn((_url: string, init?: RequestInit) => {
    const answer = answers.shift() ?? UP_TO_DATE;
    if (answer === 'network') return Promise.reject(new TypeError('Failed to fetch'));
    if (answer === 'server-error') return Promise.resolve(new Response('{}', { status: 503 }));
    if (answer === 'hang') {
      return new Promise<Response>((_resolve, reject) => {
        init?.signal?.addEventListener('abort', () => reject(new DOMException('Aborted', 'AbortError')));
      });
    }
    return Promise.resolve(Response.json({ data: answer }));
  });
  vi.stubGlobal('fetch', fetchMock);
  return fetchMock;
}

let visibility: DocumentVisibilityState = 'visible';

async function settle(ms = 0) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

/** The window is hidden, time passes, and it is shown again. */
async function reactivateAfter(ms: number) {
  visibility = 'hidden';
  document.dispatchEvent(new Event('visibilitychange'));
  await settle(ms);
  visibility = 'visible';
  document.dispatchEvent(new Event('visibilitychange'));
  await settle();
}

async function startGate() {
  const view = renderHook(() => useVersionGate());
  await settle();
  return view;
}

beforeAll(() => {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => visibility });
});

beforeEach(() => {
  vi.useFakeTimers({ now: START });
  localStorage.clear();
  visibility = 'visible';
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('useVersionGate triggers', () => {
  it('always fetches at start, even right after a stored check, and stores the time', async () => {
    localStorage.setItem(LAST_CONFIG_CHECK_KEY, START.toISOString());
    const fetchMock = scriptFetch(UP_TO_DATE);
    await startGate();
    expect(fetchMock).toHaveBeenCalledTimes(1);
    expect(String(fetchMock.mock.calls[0][0])).toMatch(/\/api\/config$/);
    expect(localStorage.getItem(LAST_CONFIG_CHECK_KEY)).toBe(START.toISOString());
  });

  it('skips an activation within a minute of a successful check, then checks again', async () => {
    const fetchMock = scriptFetch(UP_TO_DATE, UP_TO_DATE);
    await startGate();
    await reactivateAfter(30_000);
    expect(fetchMock).toHaveBeenCalledTimes(1);
    await reactivateAfter(30_000);
    expect(fetchMock).toHaveBeenCalledTimes(2);
  });

  it('drops a check that starts while another is in flight', async () => {
    let answer!: (response: Response) => void;
    const fetchMock = vi.fn(() => new Promise<Response>((resolve) => (answer = resolve)));
    vi.stubGlobal('fetch', fetchMock);
    const { result } = await startGate();
    await act(async () => {
      await result.current.check(true);
    });
    await reactivateAfter(0);
    expect(fetchMock).toHaveBeenCalledTimes(1);

    answer(Response.json({ data: REQUIRED }));
    await settle();
    expect(result.current.state.mandatoryVisible).toBe(true);
  });
});

describe('useVersionGate screens', () => {
  it('offers the optional sheet once per run, even when the newer version is still announced', async () => {
    scriptFetch(NEWER, NEWER);
    const { result } = await startGate();
    expect(result.current.state.optionalVisible).toBe(true);

    act(() => result.current.dismissOptional());
    await reactivateAfter(61_000);
    expect(result.current.state.optionalVisible).toBe(false);
  });

  it.each<[string, Answer, number]>([
    ['the network fails', 'network', 0],
    ['the service answers 503', 'server-error', 0],
    ['the request times out after 10 s', 'hang', 10_000],
  ])('changes nothing when %s, and retries at the next activation', async (_name, failure, wait) => {
    const fetchMock = scriptFetch(REQUIRED, failure, UP_TO_DATE);
    const { result } = await startGate();
    const shown = result.current.state;
    expect(shown.mandatoryVisible).toBe(true);

    await reactivateAfter(61_000);
    await settle(wait);
    expect(fetchMock).toHaveBeenCalledTimes(2);
    expect(result.current.state).toEqual(shown);
    expect(localStorage.getItem(LAST_CONFIG_CHECK_KEY)).toBe(START.toISOString());

    // The failed check stored no time, so it does not hold the next one back.
    await reactivateAfter(1_000);
    expect(fetchMock).toHaveBeenCalledTimes(3);
    expect(result.current.state.mandatoryVisible).toBe(false);
  });
});
