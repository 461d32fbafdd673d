import { ApiError } from '@/services/http/apiError';
import { createQueryClient } from './queryClient';

const serverError = (status: number) => new ApiError('failed', status);
const lostAnswer = () => new ApiError('The request took too long. Please try again.', 500, { isNetworkError: true });

beforeEach(() => {
  vi.useFakeTimers({ now: 0, toFake: ['setTimeout', 'clearTimeout', 'Date'] });
});

afterEach(() => {
  vi.useRealTimers();
});

/** Runs an always-failing operation to its end and returns when each attempt started (ms). */
async function attemptTimes(run: (fail: () => Promise<never>) => Promise<unknown>, error: unknown): Promise<number[]> {
  const times: number[] = [];
  const fail = () => {
    times.push(Date.now());
    return Promise.reject(error);
  };
  const outcome = run(fail).catch((e: unknown) => e);
  await vi.advanceTimersByTimeAsync(60_000);
  expect(await outcome).toBe(error);
  return times;
}

describe('query retries', () => {
  it.each([
    ['an error without a status: 4 attempts, after 1, 2 and 4 s', new Error('boom'), [0, 1_000, 3_000, 7_000]],
    ['a server error', serverError(500), [0, 1_000, 3_000, 7_000]],
    ['401 is final', serverError(401), [0]],
    ['403 is final', serverError(403), [0]],
    ['404 is final', serverError(404), [0]],
  ])('%s', async (_name, error, expected) => {
    const client = createQueryClient();
    const times = await attemptTimes((fail) => client.fetchQuery({ queryKey: ['item'], queryFn: fail }), error);
    expect(times).toEqual(expected);
  });
});

describe('mutation retries', () => {
  it.each([
    ['503 from the server: 3 attempts, after 1 and 2 s', serverError(503), [0, 1_000, 3_000]],
    ['422 is not retried', serverError(422), [0]],
    // The server may have carried it out: a payment must not be sent twice.
    ['a time-out is not retried', lostAnswer(), [0]],
  ])('%s', async (_name, error, expected) => {
    const client = createQueryClient();
    const times = await attemptTimes(
      (fail) => client.getMutationCache().build(client, { mutationFn: fail }).execute(undefined),
      error,
    );
    expect(times).toEqual(expected);
  });
});

it('keeps data fresh for 3 minutes and unused data for 10', () => {
  const { queries } = createQueryClient().getDefaultOptions();
  expect(queries).toMatchObject({ staleTime: 180_000, gcTime: 600_000, refetchOnWindowFocus: true, refetchOnReconnect: true });
});
