import '@/lib/i18n';
import { act, render, screen, waitFor } from '@testing-library/react';
import { QueryClientProvider } from '@tanstack/react-query';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { SessionProvider } from '@/hooks/session/useSession';
import { createQueryClient } from '@/lib/queryClient';
import { RootNavigator } from './RootNavigator';

function renderAt(path: string) {
  const router = createMemoryRouter([{ path: '*', element: <RootNavigator /> }], { initialEntries: [path] });
  // The signed-in frame's badge counts read the query cache.
  render(
    <QueryClientProvider client={createQueryClient()}>
      <SessionProvider>
        <RouterProvider router={router} />
      </SessionProvider>
    </QueryClientProvider>,
  );
  return router;
}

// The innermost drawn screen; placeholders and built screens alike carry the marker.
async function shownRoute(container: HTMLElement = document.body): Promise<string | null> {
  await waitFor(() => expect(container.querySelector('[data-screen]')).not.toBeNull());
  const screens = container.querySelectorAll('[data-screen]');
  return screens[screens.length - 1].getAttribute('data-screen');
}

const screenShown = (file: string) => document.querySelector(`[data-screen="${file}"]`);

describe('root stack', () => {
  beforeEach(() => {
    window.__MATWISE_E2E__ = { signedIn: true };
  });
  afterEach(() => {
    delete window.__MATWISE_E2E__;
  });

  it('draws a modal over the screen it was opened from, and closing it goes back there', async () => {
    const router = renderAt('/feed');
    expect(await shownRoute()).toBe('(app)/(tabs)/feed');

    await act(() => router.navigate('/class-form'));
    const dialog = await screen.findByRole('dialog');
    expect(await shownRoute(dialog)).toBe('class-form');
    expect(screenShown('(app)/(tabs)/feed')).not.toBeNull();

    await act(() => router.navigate(-1));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(router.state.location.pathname).toBe('/feed');
  });

  it('draws a modal opened by its address over the home screen', async () => {
    renderAt('/changelog');
    const dialog = await screen.findByRole('dialog');
    expect(await shownRoute(dialog)).toBe('changelog');
    expect(screenShown('(app)/(tabs)/index')).not.toBeNull();
  });

  it('rewrites file-style addresses to the path they answer, keeping the query', async () => {
    const router = renderAt('/(app)/owner/attention?from=dashboard');
    expect(await shownRoute()).toBe('(app)/owner/attention');
    expect(router.state.location.pathname).toBe('/owner/attention');
    expect(router.state.location.search).toBe('?from=dashboard');
  });

  it('sends a visitor who never signed in to the sign-up choice', async () => {
    delete window.__MATWISE_E2E__;
    const router = renderAt('/owner/users');
    expect(await shownRoute()).toBe('(auth)/onboarding-signup');
    expect(router.state.location.pathname).toBe('/onboarding-signup');
  });
});
