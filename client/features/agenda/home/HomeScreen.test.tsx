import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter } from 'react-router';
import i18n from '@/lib/i18n';
import { track } from '@/services/analytics';
import { useProfileStore } from '@/stores/profileStore';
import { HomeScreen } from './HomeScreen';

const tasks = vi.hoisted(() => ({ getTasks: vi.fn() }));
const session = vi.hoisted(() => ({ refreshUserProfile: vi.fn() }));
const academies = vi.hoisted(() => ({ getAcademyById: vi.fn() }));
vi.mock('../tasks/api', () => ({ tasksApi: tasks }));
vi.mock('@/features/auth/sessionActions', () => session);
vi.mock('@/features/academies/api', () => ({ academiesApi: academies }));
vi.mock('../calendar/ScheduleView', () => ({ ScheduleView: () => <p>schedule view</p> }));
vi.mock('../enrollments/EnrolledListView', () => ({ EnrolledListView: () => <p>enrolled list</p> }));
vi.mock('../tasks/TodoListView', () => ({ TodoListView: () => <p>todo list</p> }));
vi.mock('@/services/analytics', async (original) => ({
  ...(await original<typeof import('@/services/analytics')>()),
  track: vi.fn(),
}));

function draw(status = 'validated') {
  useProfileStore.setState({
    user: { id: 21, user_roles: [{ academy_id: 1, role: 'Student', status }] } as never,
    activeAcademyId: 1,
  });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <MemoryRouter>
        <HomeScreen />
      </MemoryRouter>
    </QueryClientProvider>,
  );
  return client;
}

describe('HomeScreen', () => {
  beforeAll(() => i18n.changeLanguage('en'));
  afterAll(() => i18n.changeLanguage('fr'));
  beforeEach(() => {
    vi.clearAllMocks();
    session.refreshUserProfile.mockResolvedValue({});
    academies.getAcademyById.mockResolvedValue({ id: 1, name: 'Dojo' });
  });

  it('opens on the schedule, switches tabs and counts the pending tasks on "To do"', async () => {
    tasks.getTasks.mockResolvedValue({ tasks: [], count: 4 });
    draw();
    expect(screen.getByText('schedule view')).toBeInTheDocument();
    expect(screen.getByRole('tab', { name: 'Schedule' })).toHaveAttribute('aria-selected', 'true');
    expect(await screen.findByTestId('todo-badge')).toHaveTextContent('4');

    await userEvent.click(screen.getByRole('tab', { name: /To do/ }));
    expect(screen.getByText('todo list')).toBeInTheDocument();
    expect(screen.queryByText('schedule view')).toBeNull();
    await userEvent.click(screen.getByRole('tab', { name: 'Enrollments' }));
    expect(screen.getByText('enrolled list')).toBeInTheDocument();
    expect(vi.mocked(track).mock.calls).toEqual([
      ['agenda_tab_switched', { tab: 'todo' }],
      ['agenda_tab_switched', { tab: 'enrollments' }],
    ]);
    // Refreshed on arrival: the profile and the active academy.
    expect(session.refreshUserProfile).toHaveBeenCalled();
    expect(academies.getAcademyById).toHaveBeenCalledWith(1);
  });

  it('draws no badge for an empty list', async () => {
    tasks.getTasks.mockResolvedValue({ tasks: [], count: 0 });
    const client = draw();
    await vi.waitFor(() => expect(client.getQueryCache().findAll({ queryKey: ['tasks'] }).map((q) => q.state.status)).toEqual(['success']));
    expect(screen.queryByTestId('todo-badge')).toBeNull();
  });

  it('shows the waiting view to a member not approved yet', async () => {
    tasks.getTasks.mockResolvedValue({ tasks: [], count: 0 });
    draw('pending_for_approval');
    expect(await screen.findByTestId('membership-pending')).toBeInTheDocument();
    expect(screen.queryByRole('tablist')).toBeNull();
  });
});
