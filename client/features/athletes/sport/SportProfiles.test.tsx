import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { AlertHost } from '@/components/ui/alert/AlertHost';
import { useAlertStore } from '@/components/ui/alert/alertStore';
import { track } from '@/services/analytics';
import { useProfileStore } from '@/stores/profileStore';
import { SportProfileFormScreen } from './SportProfileFormScreen';
import { SportProfilesScreen } from './SportProfilesScreen';

const api = vi.hoisted(() => ({ getUserSportProfiles: vi.fn(), updateUserSportProfile: vi.fn() }));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string, options?: { sportName?: string }) => (options?.sportName ? `${key}:${options.sportName}` : key) }),
}));
vi.mock('../api', () => ({ sportProfilesApi: api }));
vi.mock('@/services/analytics', async (original) => ({
  ...(await original<typeof import('@/services/analytics')>()),
  track: vi.fn(),
}));

function Where() {
  const location = useLocation();
  return <p data-testid="where">{location.pathname}</p>;
}

function open(address: string) {
  useProfileStore.setState({
    user: {
      id: 4,
      user_roles: [],
      academy: { id: 1, sports: [{ id: 1, slug: 'bjj', name: 'Jiu-jitsu' }, { id: 2, slug: 'grappling', name: 'Grappling' }] },
    } as never,
    activeAcademyId: 1,
  });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false }, mutations: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <ThemeProvider>
        <MemoryRouter initialEntries={['/home', address]} initialIndex={1}>
          <Routes>
            <Route path="/sport-profiles/:id" element={<SportProfilesScreen />} />
            <Route path="/sport-profile-form" element={<SportProfileFormScreen />} />
            <Route path="*" element={<Where />} />
          </Routes>
        </MemoryRouter>
        <AlertHost />
      </ThemeProvider>
    </QueryClientProvider>,
  );
}

const user = userEvent.setup();

beforeEach(() => {
  vi.clearAllMocks();
  useAlertStore.getState().dismiss();
});

describe('sport profiles', { timeout: 30_000 }, () => {
  it("lists the academy's sports with the game style or \"Not configured\", and opens the form filled in", async () => {
    api.getUserSportProfiles.mockResolvedValue([
      { sport_slug: 'grappling', sport_name: 'Grappling', description: 'Top & pressure', gameplan: '', gameStyle: 'Passer' },
    ]);
    open('/sport-profiles/9');
    const grappling = await screen.findByRole('link', { name: /Grappling/ });
    expect(grappling).toHaveTextContent('Passer');
    expect(screen.getByRole('link', { name: /Jiu-jitsu/ })).toHaveTextContent('sportProfiles.notConfigured');
    expect(api.getUserSportProfiles).toHaveBeenCalledWith(9);
    await user.click(grappling);
    expect(await screen.findByRole('heading', { name: 'sportProfiles.form.title:Grappling' })).toBeInTheDocument();
    expect(screen.getByLabelText('sportProfiles.form.description')).toHaveValue('Top & pressure');
    expect(screen.getByLabelText('sportProfiles.form.gameStyle')).toHaveValue('Passer');
  });

  it('saves the three texts, records the event and goes back', async () => {
    api.updateUserSportProfile.mockResolvedValue({});
    open('/sport-profile-form?userId=4&sportSlug=bjj&sportName=Jiu-jitsu');
    await user.type(await screen.findByLabelText('sportProfiles.form.gameplan'), 'Pull guard');
    await user.type(screen.getByLabelText('sportProfiles.form.gameStyle'), 'Guard player');
    await user.click(screen.getByRole('button', { name: 'common:buttons.save' }));
    await waitFor(() => expect(screen.getByTestId('where')).toHaveTextContent('/home'));
    expect(api.updateUserSportProfile).toHaveBeenCalledWith(4, 'bjj', { description: '', gameplan: 'Pull guard', gameStyle: 'Guard player' });
    expect(track).toHaveBeenCalledWith('sport_profile_created', { sport_id: 'bjj' });
  });

  it('shows the failure and keeps the input', async () => {
    api.updateUserSportProfile.mockRejectedValue(new Error('Not allowed'));
    open('/sport-profile-form?userId=4&sportSlug=bjj&sportName=Jiu-jitsu');
    await user.type(await screen.findByLabelText('sportProfiles.form.gameStyle'), 'Passer');
    await user.click(screen.getByRole('button', { name: 'common:buttons.save' }));
    expect(await screen.findByText('Not allowed')).toBeInTheDocument();
    expect(screen.getByLabelText('sportProfiles.form.gameStyle')).toHaveValue('Passer');
    expect(track).not.toHaveBeenCalled();
  });
});
