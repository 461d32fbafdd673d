import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { AlertHost } from '@/components/ui/alert/AlertHost';
import { useAlertStore } from '@/components/ui/alert/alertStore';
import { track } from '@/services/analytics';
import { useProfileStore } from '@/stores/profileStore';
import type { Stage } from '../types';
import { OwnerStagesScreen } from './OwnerStagesScreen';

const api = vi.hoisted(() => ({ getAllStages: vi.fn(), deleteStage: vi.fn() }));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string) => key, i18n: { language: 'fr' } }),
}));
vi.mock('../api', () => ({ stagesApi: api }));
vi.mock('@/services/analytics', async (original) => ({
  ...(await original<typeof import('@/services/analytics')>()),
  track: vi.fn(),
}));

function Where() {
  return <p data-testid="where">{useLocation().pathname}</p>;
}

function open(role: string) {
  useProfileStore.setState({
    user: { id: 4, academy_id: 1, user_roles: [{ academy_id: 1, role, status: 'validated' }] } as never,
    activeAcademyId: 1,
  });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false }, mutations: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <ThemeProvider>
        <MemoryRouter initialEntries={['/owner/stages']}>
          <Routes>
            <Route path="/owner/stages" element={<OwnerStagesScreen />} />
            <Route path="*" element={<Where />} />
          </Routes>
        </MemoryRouter>
        <AlertHost />
      </ThemeProvider>
    </QueryClientProvider>,
  );
}

const mine = { id: 5, title: 'Stage lutte', status: 'pending', access: 'public', price: 0, academyId: 1, dates: [], locations: [], themes: [], participants: [] } as unknown as Stage;
const other = { ...mine, id: 6, title: 'Ailleurs', academyId: 2 };

beforeEach(() => {
  vi.clearAllMocks();
  useAlertStore.getState().dismiss();
});

describe('OwnerStagesScreen', { timeout: 30_000 }, () => {
  it('sends a member who owns nothing back to the management tab', async () => {
    open('Student');
    expect(await screen.findByTestId('where')).toHaveTextContent('/owner');
    expect(api.getAllStages).not.toHaveBeenCalled();
  });

  it("lists only the academy's workshops and deletes one after confirmation", async () => {
    api.getAllStages.mockResolvedValue([mine, other]);
    api.deleteStage.mockResolvedValue(undefined);
    open('Owner');
    const card = (await screen.findByText('Stage lutte')).closest('article')!;
    expect(screen.queryByText('Ailleurs')).toBeNull();
    const user = userEvent.setup();
    await user.click(within(card as HTMLElement).getByRole('button', { name: 'owner.delete' }));
    const confirm = await screen.findByRole('alertdialog', { name: 'owner.deleteTitle' });
    expect(api.deleteStage).not.toHaveBeenCalled();
    await user.click(within(confirm).getByRole('button', { name: 'owner.delete' }));
    await waitFor(() => expect(track).toHaveBeenCalledWith('stage_deleted', { stage_id: 5 }));
    expect(api.deleteStage).toHaveBeenCalledWith(5);
  });
});
