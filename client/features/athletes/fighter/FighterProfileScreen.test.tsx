import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { useProfileStore } from '@/stores/profileStore';
import type { TechniqueEntry } from '../types';
import { FighterProfileScreen } from './FighterProfileScreen';

const fighter = vi.hoisted(() => ({ getUserTagStats: vi.fn(), getUserMaterialsStats: vi.fn() }));
const sport = vi.hoisted(() => ({ getUserSportProfiles: vi.fn() }));
const users = vi.hoisted(() => ({ getUserById: vi.fn() }));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({
    t: (key: string, options?: { userName?: string }) => (options?.userName ? `${key}:${options.userName}` : key),
    i18n: { language: 'en' },
  }),
}));
vi.mock('../api', () => ({ fighterProfileApi: fighter, sportProfilesApi: sport }));
vi.mock('@/features/users/api', () => ({ usersApi: users }));
vi.mock('@/features/academies/queries', () => ({ useUserAcademies: () => ({ academies: [], isLoading: false }) }));

function open(userId: number, viewer: { id: number; academy_id?: number | null }, activeAcademyId: number | null) {
  useProfileStore.setState({ user: { user_roles: [], ...viewer } as never, activeAcademyId });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <ThemeProvider>
        <MemoryRouter initialEntries={['/home', `/fighter-profile/${userId}`]} initialIndex={1}>
          <Routes>
            <Route path="/fighter-profile/:id" element={<FighterProfileScreen />} />
            <Route path="*" element={<p>home</p>} />
          </Routes>
        </MemoryRouter>
      </ThemeProvider>
    </QueryClientProvider>,
  );
}

const technique = (material_id: number, relevance: number | null, understanding: number | null): TechniqueEntry => ({
  material_id,
  academy_id: 3,
  material_title: `Material ${material_id}`,
  tags: ['Guard'],
  relevance_score: relevance,
  understanding_score: understanding,
});

beforeEach(() => {
  vi.clearAllMocks();
  users.getUserById.mockResolvedValue({ id: 9, firstName: 'Ana', lastName: 'Lima', email: '' });
  sport.getUserSportProfiles.mockResolvedValue([]);
});

describe('FighterProfileScreen', { timeout: 30_000 }, () => {
  it('shows only "No academy selected" for another user when the viewer has no academy at all', async () => {
    open(9, { id: 1, academy_id: null }, null);
    expect(await screen.findByText('fighter.noAcademy')).toBeInTheDocument();
    expect(screen.queryByText('fighter.kpis.favorites')).not.toBeInTheDocument();
    expect(screen.queryByRole('status')).not.toBeInTheDocument();
    expect(fighter.getUserTagStats).not.toHaveBeenCalled();
    expect(fighter.getUserMaterialsStats).not.toHaveBeenCalled();
  });

  it("reads another user's figures in the active academy and draws them", async () => {
    fighter.getUserTagStats.mockResolvedValue({ tags: [{ tag_id: 1, tag_label: 'Pass', weight: 10, count: 4 }, { tag_id: 2, tag_label: 'Guard', weight: 0.2, count: 1 }] });
    fighter.getUserMaterialsStats.mockResolvedValue({
      top_preferred: [technique(1, 5, 4), technique(2, 4, 5)],
      need_work: [technique(3, 4, 2)],
      preferred: [],
      non_preferred: [technique(4, null, null)],
    });
    open(9, { id: 1, academy_id: 8 }, 3);
    expect(await screen.findByText('fighter.sections.preferred.title')).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'fighter.userTitle:Ana Lima' })).toBeInTheDocument();
    expect(fighter.getUserTagStats).toHaveBeenCalledWith(9, 3);
    expect(fighter.getUserMaterialsStats).toHaveBeenCalledWith(9, 3);
    // Figures: two favourites, one to improve, the heaviest tag.
    const kpis = screen.getByText('fighter.kpis.favorites').parentElement!.parentElement!;
    expect(kpis).toHaveTextContent('2');
    expect(kpis).toHaveTextContent('1');
    expect(kpis).toHaveTextContent('Pass');
    // The tiny weight is drawn at the 5 % minimum, not 2 %.
    expect(screen.getAllByTestId('tag-bar-fill').map((bar) => bar.style.width)).toEqual(['100%', '5%']);
    // No sport profile for another user: the section is left out; empty lists too.
    expect(screen.queryByText('fighter.sportProfile')).not.toBeInTheDocument();
    expect(screen.queryByText('fighter.sections.allPreferred.title')).not.toBeInTheDocument();
    expect(screen.getByText('fighter.sections.other.title')).toBeInTheDocument();
    // A technique without ratings shows dashes, and opens its material in its academy.
    const unrated = screen.getByRole('button', { name: /Material 4/ });
    expect(within(unrated).getAllByText('-')).toHaveLength(2);
  });

  it('switches the tag chart between weight and name order', async () => {
    fighter.getUserTagStats.mockResolvedValue({ tags: [{ tag_id: 1, tag_label: 'Pass', weight: 10, count: 4 }, { tag_id: 2, tag_label: 'Armbar', weight: 2, count: 1 }] });
    fighter.getUserMaterialsStats.mockResolvedValue({ top_preferred: [], need_work: [], preferred: [], non_preferred: [] });
    open(1, { id: 1, academy_id: 3 }, 3);
    expect(await screen.findByText('fighter.empty.preferred')).toBeInTheDocument();
    // One's own profile across all academies, with the way to set up sport profiles.
    expect(fighter.getUserTagStats).toHaveBeenCalledWith(1, null);
    expect(screen.getByRole('button', { name: 'fighter.configureProfiles' })).toBeInTheDocument();
    const labels = () => screen.getAllByTestId('tag-bar').map((bar) => bar.firstChild?.textContent);
    expect(labels()).toEqual(['Pass', 'Armbar']);
    await userEvent.click(screen.getByRole('button', { name: 'fighter.sortLabel' }));
    expect(labels()).toEqual(['Armbar', 'Pass']);
  });
});
