import '@/lib/i18n';
import { act, fireEvent, render, screen } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { BottomTabBar } from './BottomTabBar';
import { TABS, visibleTabs } from './tabs';

const openAcademySwitcher = vi.fn();
vi.mock('./seams', () => ({
  useOpenAcademySwitcher: () => openAcademySwitcher,
}));
vi.mock('./BadgeCounts', () => ({
  useBadgeCounts: () => ({ pendingTasks: 2, unreadFeed: 0, owner: 150 }),
}));

function renderBar(path: string, tabs = visibleTabs({ isAcademyManager: false, isAdmin: false })) {
  const router = createMemoryRouter([{ path: '*', element: <BottomTabBar tabs={tabs} /> }], {
    initialEntries: [path],
  });
  render(<RouterProvider router={router} />);
  return router;
}

describe('bottom tab bar', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['requestAnimationFrame', 'cancelAnimationFrame', 'performance'] });
    openAcademySwitcher.mockClear();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it('places the indicator without animation first, then slides it with the spring', () => {
    renderBar('/classement');
    const indicator = screen.getByTestId('tab-indicator');
    expect(indicator.style.transform).toBe('translateX(300%)');
    expect(indicator.style.transition).toBe('none');
    act(() => vi.advanceTimersToNextFrame());
    expect(indicator.style.transition).toContain('linear(');
  });

  it('does nothing for the focused tab and opens the academy switcher on a quick double press of the agenda', () => {
    const router = renderBar('/feed');
    const agenda = document.querySelector<HTMLButtonElement>('[data-tab="index"]')!;
    fireEvent.click(screen.getByRole('tab', { selected: true }));
    expect(router.state.location.pathname).toBe('/feed');

    fireEvent.click(agenda);
    expect(router.state.location.pathname).toBe('/');
    vi.advanceTimersByTime(200);
    fireEvent.click(screen.getByRole('tab', { selected: true }));
    expect(openAcademySwitcher).toHaveBeenCalledTimes(1);
  });

  it('shows badge counts, the owner\'s in the warning colours', () => {
    renderBar('/', TABS.filter((t) => t.audience !== 'hidden'));
    expect(screen.getByText('2')).toBeInTheDocument();
    expect(screen.getByText('99+').className).toMatch(/warning/);
  });
});
