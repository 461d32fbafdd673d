import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { AlertHost } from '@/components/ui/alert/AlertHost';
import { useToastStore } from '@/components/ui/toast/toastStore';
import { useProfileStore } from '@/stores/profileStore';
import { GraduationHistoryScreen } from './GraduationHistoryScreen';

const api = vi.hoisted(() => ({ getGraduationsBySport: vi.fn(), deleteGraduation: vi.fn() }));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({
    t: (key: string, options?: { count?: number; name?: string }) =>
      options?.count !== undefined ? `${key}:${options.count}` : options?.name ? `${key}:${options.name}` : key,
  }),
}));
vi.mock('@/features/belts/api', () => ({
  sportsApi: {
    getSports: async () => [
      { id: 1, name: 'Jiu-jitsu', slug: 'jjb', canGraduate: true },
      { id: 2, name: 'Judo', slug: 'judo', canGraduate: true },
      { id: 3, name: 'MMA', slug: 'mma', canGraduate: false },
    ],
  },
  gradesApi: { getGradesBySport: async () => [] },
  federationsApi: { getFederations: async () => [] },
}));
vi.mock('./api', () => ({ graduationsApi: api }));
vi.mock('@/features/members/queries', () => ({ useUser: () => ({ data: { id: 12, profilePictureUrl: null }, isLoading: false }) }));
vi.mock('./queries', async (original) => ({
  ...(await original<typeof import('./queries')>()),
}));

function Where() {
  const location = useLocation();
  return <p data-testid="where">{`${location.pathname}${location.search}`}</p>;
}

function open(signedInId: number) {
  useProfileStore.setState({ user: { id: signedInId } as never, activeAcademyId: null });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <ThemeProvider>
        <MemoryRouter initialEntries={['/graduation-history/12']}>
          <Routes>
            <Route path="/graduation-history/:id" element={<GraduationHistoryScreen />} />
            <Route path="*" element={<Where />} />
          </Routes>
        </MemoryRouter>
        <AlertHost />
      </ThemeProvider>
    </QueryClientProvider>,
  );
}

const user = userEvent.setup();
const blue = { id: 5, sportId: 1, beltColor: 'Blue', stripes: 2, dateAwarded: '2022-03-04T00:00:00.000Z', awardedBy: 'Ana' };
const white = { id: 4, sportId: 1, beltColor: 'White', dateAwarded: '2019-01-01T00:00:00.000Z' };

beforeEach(() => {
  vi.clearAllMocks();
  useToastStore.setState({ toasts: [] });
  api.getGraduationsBySport.mockImplementation(async (_user: number, slug: string) => (slug === 'jjb' ? [white, blue] : []));
});

describe('GraduationHistoryScreen', { timeout: 30_000 }, () => {
  it('shows another member’s belts newest first, without ways to change them', async () => {
    open(99);
    const entries = await screen.findAllByTestId('graduation-entry');
    expect(entries.map((entry) => entry.textContent)).toEqual([
      expect.stringContaining(' · graduations:history.stripes:2'),
      expect.stringContaining('2019'),
    ]);
    expect(entries[0]).toHaveTextContent('history.awardedBy:Ana');
    // Only sports with graduations get a section; the non-graduating one is never asked for.
    expect(screen.getByRole('button', { name: /Jiu-jitsu/ })).toHaveAttribute('aria-expanded', 'true');
    expect(screen.queryByRole('button', { name: /Judo/ })).toBeNull();
    expect(api.getGraduationsBySport).not.toHaveBeenCalledWith(12, 'mma');
    expect(screen.queryByRole('button', { name: 'history.entryMenu' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'common:buttons.add' })).toBeNull();
  });

  it('invites the user to add his first graduation', async () => {
    api.getGraduationsBySport.mockResolvedValue([]);
    open(12);
    await user.click(await screen.findByRole('button', { name: 'history.addFirst' }));
    expect(screen.getByTestId('where')).toHaveTextContent('/graduation-form?userId=12');
  });

  it('deletes an entry once confirmed', async () => {
    api.deleteGraduation.mockResolvedValue(undefined);
    open(12);
    const [newest] = await screen.findAllByTestId('graduation-entry');
    await user.click(within(newest).getByRole('button', { name: 'history.entryMenu' }));
    await user.click(screen.getByRole('menuitem', { name: 'common:buttons.delete' }));
    const confirm = screen.getByRole('alertdialog');
    expect(confirm).toHaveTextContent('history.deleteConfirm');
    await user.click(within(confirm).getByRole('button', { name: 'common:buttons.delete' }));
    await waitFor(() => expect(api.deleteGraduation).toHaveBeenCalledWith(12, 5));
    await waitFor(() => expect(useToastStore.getState().toasts[0]).toMatchObject({ message: 'history.deleted' }));
  });
});
