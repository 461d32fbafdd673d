import type { ReactNode } from 'react';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, renderHook, waitFor } from '@testing-library/react';
import { MemoryRouter, useLocation } from 'react-router';
import { showToRate } from '../logic/promptRules';
import { useRatingPromptStore } from '../promptStore';
import { ratingKeys } from '../keys';
import { useRatingPromptOnLeave } from './useRatingPromptOnLeave';

vi.mock('@/services/analytics', async (original) => ({
  ...(await original<typeof import('@/services/analytics')>()),
  track: vi.fn(),
}));
vi.mock('../api', () => ({ materialRatingsApi: { getMyRating: vi.fn(() => new Promise(() => undefined)) } }));

const ctx = { classId: 7, materialId: 3, attended: true, enrolled: true, isManager: false, title: 'Arm bar & co', known: true };

function setup(overrides: Partial<typeof ctx> = {}, mine: unknown = null) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  client.setQueryData(ratingKeys.mine(7, 3), mine);
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>
      <MemoryRouter initialEntries={['/materials/3?classId=7']}>{children}</MemoryRouter>
    </QueryClientProvider>
  );
  return renderHook(
    () => ({ prompt: useRatingPromptOnLeave({ ...ctx, ...overrides }), location: useLocation() }),
    { wrapper },
  );
}

beforeEach(() => {
  vi.useFakeTimers({ shouldAdvanceTime: true });
  useRatingPromptStore.setState({ dismissedPrompts: [] });
});
afterEach(() => vi.useRealTimers());

describe('useRatingPromptOnLeave', () => {
  it('goes back after 9 seconds, opens the prompt after 10, and never once dismissed', async () => {
    const { result } = setup();
    const goBack = vi.fn();
    act(() => vi.advanceTimersByTime(9_000));
    act(() => result.current.prompt.leave(goBack));
    expect(goBack).toHaveBeenCalledTimes(1);

    act(() => vi.advanceTimersByTime(1_000));
    act(() => result.current.prompt.leave(goBack));
    expect(goBack).toHaveBeenCalledTimes(1);
    await waitFor(() => expect(result.current.location.pathname).toBe('/rating-prompt-modal'));
    expect(new URLSearchParams(result.current.location.search).get('title')).toBe('Arm bar & co');
    expect(result.current.location.search).toContain('materialId=3&classId=7');

    useRatingPromptStore.getState().dismissPrompt(3, 7);
    const again = setup();
    act(() => vi.advanceTimersByTime(10_000));
    act(() => again.result.current.prompt.leave(goBack));
    expect(goBack).toHaveBeenCalledTimes(2);
  });

  it('counts a played video at once', async () => {
    const { result } = setup();
    act(() => result.current.prompt.videoPlayed());
    act(() => result.current.prompt.leave(vi.fn()));
    await waitFor(() => expect(result.current.location.pathname).toBe('/rating-prompt-modal'));
  });

  it.each([
    ['a manager', { isManager: true }, null],
    ['a student not marked present', { attended: false }, null],
    ['a student not enrolled', { enrolled: false }, null],
    ['an unknown material', { known: false }, null],
    ['outside a class', { classId: Number.NaN }, null],
    ['a student who rated', {}, { ratings: [{ type: 'relevance', score: 4 }], comment: null }],
  ])('goes straight back for %s', (_name, overrides, mine) => {
    const { result } = setup(overrides, mine);
    const goBack = vi.fn();
    act(() => vi.advanceTimersByTime(10_000));
    act(() => result.current.prompt.leave(goBack));
    expect(goBack).toHaveBeenCalledTimes(1);
  });
});

describe('showToRate', () => {
  const now = new Date('2025-06-01T12:00:00Z');
  const base = { isManager: false, myRatingLoaded: true, hasRating: false, attended: true, classDate: '2025-05-30T10:00:00Z', now };
  it.each([
    ['past class, not rated', base, true],
    ['no class date', { ...base, classDate: null }, true],
    ['future class', { ...base, classDate: '2025-06-02T10:00:00Z' }, false],
    ['already rated', { ...base, hasRating: true }, false],
    ['rating still loading', { ...base, myRatingLoaded: false }, false],
    ['manager', { ...base, isManager: true }, false],
    ['not attended', { ...base, attended: false }, false],
  ])('%s → %s', (_name, facts, shown) => {
    expect(showToRate(facts)).toBe(shown);
  });
});
