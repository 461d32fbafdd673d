import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { AlertHost } from '@/components/ui/alert/AlertHost';
import { useAlertStore } from '@/components/ui/alert/alertStore';
import { track } from '@/services/analytics';
import { ApiError } from '@/services/http/apiError';
import { useProfileStore } from '@/stores/profileStore';
import type { User } from '@/features/users/types';
import { MemberProfileScreen } from './MemberProfileScreen';

const users = vi.hoisted(() => ({ getUserById: vi.fn() }));
const members = vi.hoisted(() => ({ deleteManagedUser: vi.fn(), excludeUser: vi.fn() }));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({
    t: (key: string, options?: { name?: string; defaultValue?: string }) =>
      options?.name ? `${key}:${options.name}` : (options?.defaultValue ?? key),
  }),
}));
vi.mock('@/features/users/api', () => ({ usersApi: users }));
vi.mock('@/features/members/api', () => ({ membersApi: members }));
vi.mock('@/services/analytics', async (original) => ({
  ...(await original<typeof import('@/services/analytics')>()),
  track: vi.fn(),
}));

function Where() {
  const location = useLocation();
  return <p data-testid="where">{location.pathname}</p>;
}

function open(address: string, width = 375, role = 'Owner') {
  window.innerWidth = width;
  useProfileStore.setState({
    user: { id: 1, user_roles: [{ academy_id: 1, role, status: 'validated' }], academy: { id: 1, owner_id: role === 'Owner' ? 1 : 2 } } as never,
    activeAcademyId: 1,
  });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <ThemeProvider>
        <MemoryRouter initialEntries={['/members', address]} initialIndex={1}>
          <Routes>
            <Route path="/profile/:id" element={<MemberProfileScreen />} />
            <Route path="*" element={<Where />} />
          </Routes>
        </MemoryRouter>
        <AlertHost />
      </ThemeProvider>
    </QueryClientProvider>,
  );
}

const managed: User = {
  id: 7,
  email: '',
  firstName: 'Lucas',
  lastName: 'Martin',
  phoneNumber: '06 12 34 56 78',
  condition: 'injured',
  conditionDescription: 'Genou',
  createdAt: '2024-03-03T10:00:00Z',
  academy: { id: 1, name: 'Alpha Jiu-Jitsu' },
  user_roles: [{ academy_id: 1, role: 'Student', status: 'owner_managed', createdAt: '2024-03-03T10:00:00Z' }],
};

const user = userEvent.setup();

async function confirmWith(text: string) {
  const button = await screen.findByRole('button', { name: text });
  await user.click(button);
}

beforeEach(() => {
  vi.clearAllMocks();
  useAlertStore.getState().dismiss();
});

describe('MemberProfileScreen', { timeout: 30_000 }, () => {
  it('gives the owner the whole name, the managed account tools and his academy, and reports the view', async () => {
    users.getUserById.mockResolvedValue(managed);
    open('/profile/7');
    expect(await screen.findByRole('heading', { name: 'Lucas Martin' })).toBeInTheDocument();
    expect(within(screen.getByTestId('profile-managed')).getAllByRole('button')).toHaveLength(5);
    expect(screen.getByTestId('profile-condition')).toHaveTextContent('Genou');
    expect(screen.getByTestId('profile-academy')).toHaveTextContent('Alpha Jiu-Jitsu');
    expect(screen.getByTestId('profile-academy-role')).toHaveTextContent('3 mars 2024');
    expect(screen.getByRole('button', { name: 'userProfile.contact.whatsapp' })).toBeInTheDocument();
    expect(track).toHaveBeenCalledWith('profile_viewed', { viewed_user_id: 7 });
  });

  it('deletes a managed member only after both confirmations, then leaves the profile', async () => {
    users.getUserById.mockResolvedValue(managed);
    members.deleteManagedUser.mockResolvedValue(undefined);
    open('/profile/7');
    await user.click(await screen.findByRole('button', { name: 'userProfile.actions.delete' }));
    expect(await screen.findByText('userProfile.delete.message:Lucas M.')).toBeInTheDocument();
    await confirmWith('common:buttons.continue');
    expect(members.deleteManagedUser).not.toHaveBeenCalled();
    await confirmWith('userProfile.delete.yes');
    expect(await screen.findByTestId('where')).toHaveTextContent('/members');
    expect(members.deleteManagedUser).toHaveBeenCalledWith(1, 7);
  });

  it('keeps the profile and says why when the deletion fails', async () => {
    users.getUserById.mockResolvedValue(managed);
    members.deleteManagedUser.mockRejectedValue(new ApiError('Member has payments', 409));
    open('/profile/7');
    await user.click(await screen.findByRole('button', { name: 'userProfile.actions.delete' }));
    await confirmWith('common:buttons.continue');
    await confirmWith('userProfile.delete.yes');
    expect(await screen.findByText('Member has payments')).toBeInTheDocument();
    expect(screen.getByTestId('member-profile-narrow')).toBeInTheDocument();
  });

  it('leaves out the academy card when opened from the owner member table', async () => {
    users.getUserById.mockResolvedValue(managed);
    open('/profile/7?layout=owner');
    await screen.findByRole('heading', { name: 'Lucas Martin' });
    expect(screen.queryByTestId('profile-academy')).not.toBeInTheDocument();
  });

  it('shows the not-found view when the member cannot be read', async () => {
    users.getUserById.mockRejectedValue(new ApiError('Not found', 404));
    open('/profile/8');
    expect(await screen.findByTestId('profile-not-found')).toHaveTextContent('userProfile.notFound.title');
  });

  it('draws the wide layout on a desktop window, with copy buttons and no academy name in the owner context', async () => {
    users.getUserById.mockResolvedValue({ ...managed, email: 'lucas@example.org' });
    open('/profile/7?layout=owner', 1400);
    expect(await screen.findByTestId('member-profile-wide')).toBeInTheDocument();
    expect(screen.getAllByRole('button', { name: 'userProfile.contact.copy' })).toHaveLength(2);
    expect(screen.getByTestId('profile-academy-role')).not.toHaveTextContent('Alpha Jiu-Jitsu');
    expect(screen.getByTestId('owner-split-layout')).toBeInTheDocument();
  });

  it('shows a student the short name and none of the owner tools, even with an owner address', async () => {
    users.getUserById.mockResolvedValue(managed);
    open('/profile/7?layout=owner', 1400, 'Student');
    expect(await screen.findByRole('heading', { name: 'Lucas M.' })).toBeInTheDocument();
    expect(screen.queryByTestId('owner-split-layout')).not.toBeInTheDocument();
    expect(screen.queryByTestId('profile-academy-role')).not.toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'userProfile.actions.exclude' })).not.toBeInTheDocument();
  });
});
