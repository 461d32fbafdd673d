import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import i18n from '@/lib/i18n';
import { ApiError } from '@/services/apiClient';
import { authApi } from './api';
import { ResetPasswordScreen } from './ResetPasswordScreen';

const login = vi.fn();
vi.mock(import('./AuthProvider'), async (original) => ({
  ...(await original()),
  useAuth: () => ({ login }) as never,
}));
vi.mock(import('./api'), async (original) => ({
  authApi: { ...(await original()).authApi, resetPasswordWithToken: vi.fn() },
}));

const resetPasswordWithToken = vi.mocked(authApi.resetPasswordWithToken);

function renderAt(search: string) {
  render(
    <MemoryRouter initialEntries={[`/reset-password${search}`]}>
      <Routes>
        <Route path="/reset-password" element={<ResetPasswordScreen />} />
        <Route path="/forgot-password" element={<p>forgot screen</p>} />
        <Route path="/login" element={<p>sign-in screen</p>} />
      </Routes>
    </MemoryRouter>,
  );
}

function submit(password: string) {
  fireEvent.change(screen.getByLabelText('New password'), { target: { value: password } });
  fireEvent.click(screen.getByRole('button', { name: 'Reset password' }));
}

beforeAll(async () => {
  await i18n.changeLanguage('en');
  await i18n.loadNamespaces(['auth', 'validation', 'common']);
});

beforeEach(() => {
  vi.clearAllMocks();
});

describe('reset-password screen', () => {
  it('without a token offers to ask for a new link', () => {
    renderAt('?email=ana%40example.org');
    expect(screen.getByText('Invalid link')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Request a new link' }));
    expect(screen.getByText('forgot screen')).toBeTruthy();
  });

  it('resets with the decoded address and signs in with it', async () => {
    resetPasswordWithToken.mockResolvedValue({ message: 'ok' });
    login.mockResolvedValue({ kind: 'signed-in' });
    renderAt('?email=ana%2Bbjj%40example.org&token=tok-1');
    submit('Kimura-2041!');
    await waitFor(() => expect(login).toHaveBeenCalledWith('ana+bjj@example.org', 'Kimura-2041!'));
    expect(resetPasswordWithToken).toHaveBeenCalledWith('ana+bjj@example.org', 'tok-1', 'Kimura-2041!');
    expect(screen.getByText('Your password has been successfully reset. Logging in...')).toBeTruthy();
  });

  it('checks the rules before sending anything', () => {
    renderAt('?email=ana%40example.org&token=tok-1');
    submit('kimura-2041!');
    expect(screen.getByText('Password must contain at least one uppercase letter')).toBeTruthy();
    expect(resetPasswordWithToken).not.toHaveBeenCalled();
  });

  it.each([
    ['already_used', 'This reset link is invalid or has already been used.'],
    ['expired', 'This reset link has expired. Please request a new one.'],
    ['something else', 'something else'],
  ])('shows the server code %s in words', async (code, text) => {
    resetPasswordWithToken.mockRejectedValue(new ApiError(code, 400));
    renderAt('?email=ana%40example.org&token=tok-1');
    submit('Kimura-2041!');
    expect(await screen.findByText(text)).toBeTruthy();
    expect(login).not.toHaveBeenCalled();
  });

  it('offers the sign-in screen when signing in afterwards fails', async () => {
    resetPasswordWithToken.mockResolvedValue({ message: 'ok' });
    login.mockRejectedValue(new Error('Network Error'));
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    renderAt('?email=ana%40example.org&token=tok-1');
    submit('Kimura-2041!');
    fireEvent.click(await screen.findByRole('button', { name: 'Log in' }));
    expect(screen.getByText('sign-in screen')).toBeTruthy();
  });
});
