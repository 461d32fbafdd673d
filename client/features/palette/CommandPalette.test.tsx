import '@/lib/i18n';
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { createMemoryRouter, RouterProvider } from 'react-router';
import type { NavigationRoles } from '@/components/navigation/roles';
import { CommandPalette } from './CommandPalette';
import { CommandPaletteProvider } from './CommandPaletteContext';
import { providePaletteMemberSearch, type PaletteMemberSearch } from './memberSearch';

const STUDENT: NavigationRoles = { isAcademyManager: false, isAcademyOwner: false, isProfessor: false, isAdmin: false };
const OWNER: NavigationRoles = { isAcademyManager: true, isAcademyOwner: true, isProfessor: false, isAdmin: false };
let roles = STUDENT;

vi.mock('@/components/navigation/seams', () => ({
  useNavigationRoles: () => roles,
  useActiveAcademyId: () => 7,
}));

function renderPalette() {
  const router = createMemoryRouter(
    [
      {
        path: '*',
        element: (
          <CommandPaletteProvider enabled>
            <CommandPalette />
          </CommandPaletteProvider>
        ),
      },
    ],
    { initialEntries: ['/feed'] },
  );
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={queryClient}>
      <RouterProvider router={router} />
    </QueryClientProvider>,
  );
  return router;
}

const pressShortcut = (init: KeyboardEventInit = { ctrlKey: true }) =>
  fireEvent.keyDown(window, { key: 'k', ...init });
const input = () => screen.getByRole('combobox');
const selectedRow = () => screen.getByRole('option', { selected: true }).getAttribute('data-row-id');
const rowIds = () => screen.queryAllByRole('option').map((row) => row.getAttribute('data-row-id'));

afterEach(() => {
  roles = STUDENT;
  providePaletteMemberSearch(null);
});

describe('command palette', () => {
  it('opens and closes with Ctrl+K or Cmd+K, consuming the key; Escape and the backdrop close it', async () => {
    renderPalette();
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();

    expect(pressShortcut()).toBe(false); // default prevented
    expect(screen.getByRole('dialog')).toBeInTheDocument();
    await waitFor(() => expect(input()).toHaveFocus());
    pressShortcut({ metaKey: true });
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();

    pressShortcut();
    fireEvent.change(input(), { target: { value: 'profil' } });
    fireEvent.keyDown(input(), { key: 'Escape' });
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();

    pressShortcut();
    expect(input()).toHaveValue('');
    fireEvent.mouseDown(screen.getByTestId('command-palette-backdrop'));
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();

    pressShortcut({ ctrlKey: true, shiftKey: true });
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
  });

  it('walks the rows with the arrows, stops at the ends, restarts on typing and opens the selected row with Enter', () => {
    const router = renderPalette();
    pressShortcut();
    expect(rowIds()).toEqual(['nav-agenda', 'nav-academy', 'nav-discover', 'nav-ranking', 'nav-profile', 'nav-stages', 'nav-library', 'act-edit-profile']);
    expect(selectedRow()).toBe('nav-agenda');

    fireEvent.keyDown(input(), { key: 'ArrowUp' });
    expect(selectedRow()).toBe('nav-agenda');
    for (let i = 0; i < 9; i += 1) fireEvent.keyDown(input(), { key: 'ArrowDown' });
    expect(selectedRow()).toBe('act-edit-profile');
    fireEvent.keyDown(input(), { key: 'ArrowUp' });
    expect(selectedRow()).toBe('nav-library');

    fireEvent.change(input(), { target: { value: 'o' } });
    expect(selectedRow()).toBe(rowIds()[0]);

    fireEvent.change(input(), { target: { value: 'classement' } });
    fireEvent.keyDown(input(), { key: 'Enter' });
    expect(router.state.location.pathname).toBe('/classement');
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
  });

  it('says so when nothing matches', () => {
    renderPalette();
    pressShortcut();
    fireEvent.change(input(), { target: { value: 'ceintures' } });
    expect(rowIds()).toEqual([]);
    expect(screen.getByText('Aucun résultat')).toBeInTheDocument();
  });

  it('finds members of the academy for a manager, between the pages and the actions, and opens their profile', async () => {
    roles = OWNER;
    const search = vi.fn<PaletteMemberSearch>().mockResolvedValue([{ id: 42, firstName: 'Ana', lastName: 'Costa' }]);
    providePaletteMemberSearch(search);
    const router = renderPalette();
    pressShortcut();

    fireEvent.change(input(), { target: { value: 'co' } });
    fireEvent.change(input(), { target: { value: ' cour ' } });
    expect(await screen.findByText('Ana Costa')).toBeInTheDocument();
    expect(search).toHaveBeenCalledTimes(1);
    expect(search).toHaveBeenCalledWith(7, 'cour', 5);
    // "Parcours de progression" matches by its French label.
    expect(rowIds()).toEqual(['nav-agenda', 'nav-classes', 'nav-graduations', 'member-42', 'act-create-class']);

    for (let i = 0; i < 3; i += 1) fireEvent.keyDown(input(), { key: 'ArrowDown' });
    fireEvent.keyDown(input(), { key: 'Enter' });
    expect(router.state.location.pathname).toBe('/profile/42');
  });

  it('never searches members for a student', async () => {
    const search = vi.fn<PaletteMemberSearch>().mockResolvedValue([]);
    providePaletteMemberSearch(search);
    renderPalette();
    pressShortcut();
    fireEvent.change(input(), { target: { value: 'zzz' } });
    expect(await screen.findByText('Aucun résultat')).toBeInTheDocument();
    expect(screen.queryByRole('status')).not.toBeInTheDocument();
    expect(search).not.toHaveBeenCalled();
  });
});
