import '@/lib/i18n';
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router';
import { useToastStore } from '@/components/ui/toast/toastStore';
import { OwnerSideMenu } from './OwnerSideMenu';
import type { NavigationRoles } from './roles';

const OWNER: NavigationRoles = { isAcademyManager: true, isAcademyOwner: true, isProfessor: false, isAdmin: false };
let roles = OWNER;
let joinCode: string | null = 'KIMURA7';

vi.mock('./seams', () => ({
  useNavigationRoles: () => roles,
  useActiveAcademyJoinCode: () => joinCode,
}));

function renderMenu(path: string) {
  const router = createMemoryRouter([{ path: '*', element: <OwnerSideMenu /> }], { initialEntries: [path] });
  render(<RouterProvider router={router} />);
  return router;
}

const entry = (id: string) => document.querySelector<HTMLButtonElement>(`[data-owner-entry="${id}"]`)!;

afterEach(() => {
  roles = OWNER;
  joinCode = 'KIMURA7';
  useToastStore.getState().clear();
});

describe('owner side menu', () => {
  it('marks the open entry and opens another one when pressed', () => {
    const router = renderMenu('/owner/users?status=pending_for_approval&page=2');
    expect(screen.getByText('Propriétaire')).toBeInTheDocument();
    expect(entry('management.pendingApproval')).toHaveAttribute('aria-current', 'page');
    expect(entry('management.users')).not.toHaveAttribute('aria-current');

    fireEvent.click(entry('management.users'));
    expect(router.state.location.pathname).toBe('/owner/users');
    expect(router.state.location.search).toBe('');
    expect(entry('management.users')).toHaveAttribute('aria-current', 'page');
  });

  it('copies the invitation link and says so', async () => {
    const writeText = vi.fn().mockResolvedValue(undefined);
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    renderMenu('/owner/dashboard');

    fireEvent.click(entry('management.invite'));
    expect(writeText).toHaveBeenCalledWith(expect.stringMatching(/\/join-academy\?code=KIMURA7$/));
    await waitFor(() => expect(useToastStore.getState().toasts.map((toast) => toast.message)).toEqual(['Lien copié']));
  });

  it('keeps the invitation disabled while the academy\'s code is unknown', () => {
    joinCode = null;
    renderMenu('/owner/dashboard');
    expect(entry('management.invite')).toBeDisabled();
  });

  it('gives a professor the professor badge and none of the owners\' entries', () => {
    roles = { isAcademyManager: true, isAcademyOwner: false, isProfessor: true, isAdmin: false };
    renderMenu('/owner/materials');
    expect(screen.getByText('Professeur')).toBeInTheDocument();
    expect(entry('management.invite')).toBeNull();
    expect(entry('content.materials')).toHaveAttribute('aria-current', 'page');
    expect(screen.getByText('Mes statistiques de professeur')).toBeInTheDocument();
  });
});
