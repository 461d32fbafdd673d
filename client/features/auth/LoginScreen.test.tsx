import { act, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { AlertHost } from '@/components/ui/alert/AlertHost';
import { useAlertStore } from '@/components/ui/alert/alertStore';
import i18n from '@/lib/i18n';
import { ApiError } from '@/services/apiClient';
import { emitSessionExpired } from '@/services/sessionEvents';
import { sendSessionEvent } from './authAnalytics';
import { AuthProvider } from './AuthProvider';
import { authApi } from './api';
import { LoginScreen } from './LoginScreen';

vi.mock(import('./api'), async (original) => ({
  ...(await original()),
  authApi: { ...(await original()).authApi, login: vi.fn() },
}));
vi.mock('./authAnalytics', () => ({ sendSessionEvent: vi.fn(async () => undefined) }));

const login = vi.mocked(authApi.login);

function ChallengeProbe() {
  const { state } = useLocation();
  return <p>second factor for {JSON.stringify(state)}</p>;
}

function renderLogin() {
  return render(
    <AuthProvider>
      <AlertHost />
      <MemoryRouter initialEntries={['/login']}>
        <Routes>
          <Route path="/login" element={<LoginScreen />} />
          <Route path="/mfa-verify" element={<ChallengeProbe />} />
        </Routes>
      </MemoryRouter>
    </AuthProvider>,
  );
}

function fillIn(email: string, password: string) {
  fireEvent.change(screen.getByLabelText('Email'), { target: { value: email } });
  fireEvent.change(screen.getByLabelText('Password'), { target: { value: password } });
  fireEvent.click(screen.getByRole('button', { name: 'Log in' }));
}

beforeAll(async () => {
  await i18n.changeLanguage('en');
  await i18n.loadNamespaces(['auth', 'common', 'errors', 'validation']);
});

beforeEach(() => {
  vi.clearAllMocks();
  act(() => useAlertStore.getState().dismiss());
});

describe('sign-in screen', () => {
  it('checks the fields before asking the server', () => {
    renderLogin();
    fillIn('ana@', '');
    expect(screen.getByText('Invalid email')).toBeInTheDocument();
    expect(screen.getByText('Password is required')).toBeInTheDocument();
    expect(login).not.toHaveBeenCalled();
  });

  it('goes on to the second factor with the challenge when the server asks for it', async () => {
    login.mockResolvedValue({ mfa_required: true, challenge_token: 'challenge-1' });
    renderLogin();
    fillIn('  lucas@example.com ', 'secret');

    expect(await screen.findByText(/second factor for/)).toHaveTextContent(
      'second factor for {"challengeToken":"challenge-1","email":"lucas@example.com"}',
    );
    expect(login).toHaveBeenCalledWith({ login: 'lucas@example.com', password: 'secret' });
  });

  it('shows a refused password and reports it', async () => {
    login.mockRejectedValue(new ApiError('Wrong password', 401));
    renderLogin();
    fillIn('ana@example.com', 'wrong');

    expect(await screen.findByRole('alert')).toHaveTextContent('Incorrect email or password');
    expect(sendSessionEvent).toHaveBeenCalledWith({ name: 'login_failed', errorType: 'invalid_credentials' });
    expect(screen.getByRole('button', { name: 'Log in' })).toBeEnabled();
  });

  it('shows and hides the password', () => {
    renderLogin();
    const field = screen.getByLabelText('Password');
    expect(field).toHaveAttribute('type', 'password');
    fireEvent.click(screen.getByRole('button', { name: 'Show password' }));
    expect(field).toHaveAttribute('type', 'text');
    fireEvent.click(screen.getByRole('button', { name: 'Hide password' }));
    expect(field).toHaveAttribute('type', 'password');
  });

  it('after a refused renewal shows "Session expired" once, on the screen drawn after the restart', () => {
    // What the API client does when the server refuses the renewal, before it restarts at /login.
    emitSessionExpired();
    const first = renderLogin();
    expect(screen.getByRole('alertdialog')).toHaveAccessibleName('Session expired');
    expect(screen.getByRole('alertdialog')).toHaveTextContent('Your session has expired. Please log in again.');
    fireEvent.click(screen.getByRole('button', { name: 'OK' }));
    expect(screen.queryByRole('alertdialog')).not.toBeInTheDocument();

    first.unmount();
    renderLogin();
    expect(screen.queryByRole('alertdialog')).not.toBeInTheDocument();
  });
});
