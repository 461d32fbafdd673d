import { act, render } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { posthog } from '@/services/posthog';
import { ScreenViewTracker } from './useScreenViewTracking';

vi.mock('@/services/posthog', () => ({ posthog: { screen: vi.fn() } }));

describe('screen views', () => {
  it('reports each new path once, with the path it came from', async () => {
    const router = createMemoryRouter([{ path: '*', element: <ScreenViewTracker /> }], { initialEntries: ['/'] });
    render(<RouterProvider router={router} />);

    await act(() => router.navigate('/feed'));
    await act(() => router.navigate('/feed?tab=polls'));
    await act(() => router.navigate('/owner/classes'));

    expect(vi.mocked(posthog.screen).mock.calls).toEqual([
      ['/', { previous_screen: null }],
      ['/feed', { previous_screen: '/' }],
      ['/owner/classes', { previous_screen: '/feed' }],
    ]);
  });
});
