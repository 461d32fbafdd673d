import { act, renderHook } from '@testing-library/react';
import { useDateRefreshOnForeground } from './useDateRefreshOnForeground';

afterEach(() => vi.useRealTimers());

it('moves to the new day when the window comes back after midnight, and only then', () => {
  vi.useFakeTimers({ toFake: ['Date'] });
  // 23:50 in Paris.
  vi.setSystemTime(new Date('2026-03-10T22:50:00Z'));
  const onNewDay = vi.fn();
  const { result } = renderHook(() => useDateRefreshOnForeground('Europe/Paris', onNewDay));
  expect(result.current).toBe('2026-03-10');

  const comeBack = () => act(() => void document.dispatchEvent(new Event('visibilitychange')));
  vi.setSystemTime(new Date('2026-03-10T22:59:00Z'));
  comeBack();
  expect(onNewDay).not.toHaveBeenCalled();

  vi.setSystemTime(new Date('2026-03-10T23:05:00Z'));
  comeBack();
  expect(result.current).toBe('2026-03-11');
  expect(onNewDay).toHaveBeenCalledExactlyOnceWith('2026-03-11');
});
