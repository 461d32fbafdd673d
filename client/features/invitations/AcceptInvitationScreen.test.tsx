import { render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { safeLocalStorage } from '@/components/ui/safeStorage';
import { ApiError } from '@/services/http/apiError';
import { PENDING_DEEPLINK_KEY } from '@/stores/authStore';
import { AcceptInvitationScreen } from './AcceptInvitationScreen';

const session = { isInitializing: false, isAuthenticated: false };
const mutateAsync = vi.fn();

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string) => key }),
}));
vi.mock('@/hooks/session/useSession', () => ({ useSession: () => session }));
vi.mock('./queries', () => ({ useAcceptInvitation: () => ({ mutateAsync }) }));

function open(path: string) {
  render(
    <MemoryRouter initialEntries={[path]}>
      <Routes>
        <Route path="/accept-invitation" element={<AcceptInvitationScreen />} />
        <Route path="/(auth)/login" element={<p>login screen</p>} />
        <Route path="/(app)/(tabs)" element={<p>agenda</p>} />
      </Routes>
    </MemoryRouter>,
  );
}

describe('AcceptInvitationScreen', () => {
  beforeEach(() => {
    mutateAsync.mockReset();
    localStorage.clear();
  });

  it('keeps the link and sends a visitor to sign in, accepting nothing', async () => {
    session.isAuthenticated = false;
    open('/accept-invitation?token=tok.en');
    expect(await screen.findByText('login screen')).toBeTruthy();
    expect(safeLocalStorage.get(PENDING_DEEPLINK_KEY)).toBe('/accept-invitation?token=tok.en');
    expect(mutateAsync).not.toHaveBeenCalled();
  });

  it('accepts once when signed in and lands on the agenda', async () => {
    session.isAuthenticated = true;
    mutateAsync.mockResolvedValue({ academy_id: 4 });
    open('/accept-invitation?token=tok.en');
    expect(await screen.findByText('agenda')).toBeTruthy();
    expect(mutateAsync).toHaveBeenCalledTimes(1);
    expect(mutateAsync).toHaveBeenCalledWith('tok.en');
  });

  it('says why an invitation was refused', async () => {
    session.isAuthenticated = true;
    mutateAsync.mockRejectedValue(new ApiError('other', 403, { code: 'invitation_other_email' }));
    open('/accept-invitation?token=tok.en');
    await waitFor(() => expect(screen.getByRole('alert').textContent).toContain('accept.errors.otherEmail'));
  });
});
