import '@/lib/i18n';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { clearBadgeSources, registerBadgeSource } from './badges';
import { ResponsiveNavigation } from './ResponsiveNavigation';
import type { NavigationRoles } from './roles';
import { SIDEBAR_COLLAPSED_KEY } from './sidebarState';

const STUDENT: NavigationRoles = { isAcademyManager: false, isAcademyOwner: false, isProfessor: false, isAdmin: false };
let roles = STUDENT;

vi.mock('./seams', () => ({
  useNavigationRoles: () => roles,
  useActiveAcademyId: () => null,
  useOpenAcademySwitcher: () => openAcademySwitcher,
}));
const openAcademySwitcher = vi.fn();

function renderFrame(path: string, width: number) {
  window.innerWidth = width;
  const router = createMemoryRouter([{ path: '*', element: <ResponsiveNavigation>{null}</ResponsiveNavigation> }], {
    initialEntries: [path],
  });
  render(
    <QueryClientProvider client={new QueryClient()}>
      <RouterProvider router={router} />
    </QueryClientProvider>,
  );
  return router;
}

const entries = () => [...document.querySelectorAll('[data-nav-item]')].map((item) => item.getAttribute('data-nav-item'));
const entry = (name: string) => document.querySelector<HTMLAnchorElement>(`[data-nav-item="${name}"]`)!;

afterEach(() => {
  cleanup();
  roles = STUDENT;
  clearBadgeSources();
  localStorage.clear();
});

describe('side navigation', () => {
  it("shows a student's entries as links, marks the current one and moves to another", () => {
    const router = renderFrame('/index', 1024);
    expect(entries()).toEqual(['index', 'feed', 'discover', 'classement', 'profil']);
    expect(entry('index')).toHaveAttribute('aria-current', 'page');
    expect(entry('feed')).not.toHaveAttribute('aria-current');
    // Tablet mode: icons only, each named for assistive technology.
    expect(entry('feed')).toHaveAccessibleName('Académie');
    expect(screen.queryByTestId('sidebar-collapse-button')).not.toBeInTheDocument();

    fireEvent.click(entry('classement'));
    expect(router.state.location.pathname).toBe('/classement');
    expect(entry('classement')).toHaveAttribute('aria-current', 'page');
  });

  it('gives a manager and administrator the management and administration entries', () => {
    roles = { isAcademyManager: true, isAcademyOwner: true, isProfessor: false, isAdmin: true };
    renderFrame('/owner/users', 1300);
    expect(entries()).toEqual(['index', 'feed', 'discover', 'classement', 'owner', 'admin', 'profil']);
    expect(entry('owner')).toHaveAttribute('href', '/owner/dashboard');
    expect(entry('owner')).toHaveAttribute('aria-current', 'page');
  });

  it('shows the counts that a feature provides, including one provided later, and none for the others', () => {
    roles = { isAcademyManager: true, isAcademyOwner: true, isProfessor: false, isAdmin: false };
    registerBadgeSource('pendingTasks', () => 3);
    renderFrame('/', 1300);
    expect(screen.getByTestId('nav-badge-index')).toHaveTextContent('3');
    expect(screen.queryByTestId('nav-badge-feed')).not.toBeInTheDocument();
    expect(screen.queryByTestId('nav-badge-owner')).not.toBeInTheDocument();

    act(() => registerBadgeSource('owner', () => 120));
    expect(screen.getByTestId('nav-badge-owner')).toHaveTextContent('99+');
  });

  it('folds away when the management entry is pressed on a desktop window narrower than 1535', () => {
    roles = { isAcademyManager: true, isAcademyOwner: false, isProfessor: true, isAdmin: false };
    renderFrame('/', 1400);
    expect(screen.getByTestId('side-navigation')).toHaveAttribute('data-collapsed', 'false');
    fireEvent.click(entry('owner'));
    expect(screen.getByTestId('side-navigation')).toHaveAttribute('data-collapsed', 'true');
    expect(localStorage.getItem(SIDEBAR_COLLAPSED_KEY)).toBe('true');
  });

  it('opens the academy switcher from the academy at the top', () => {
    renderFrame('/', 1300);
    fireEvent.click(screen.getByTestId('sidebar-academy-switcher'));
    expect(openAcademySwitcher).toHaveBeenCalledTimes(1);
  });

  it('opens the command palette from its button', async () => {
    renderFrame('/', 1300);
    fireEvent.click(screen.getByTestId('palette-button'));
    expect(await screen.findByRole('dialog')).toBeInTheDocument();
  });
});
