import { act, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import i18n from '@/lib/i18n';
import { ApiError } from '@/services/apiClient';
import { completeMfaSignIn } from './sessionActions';
import { mfaApi } from './api';
import { MfaVerifyScreen } from './MfaVerifyScreen';

vi.mock(import('./api'), async (original) => ({
  mfaApi: { ...(await original()).mfaApi, verifyLoginMfa: vi.fn() },
}));
vi.mock(import('./sessionActions'), async (original) => ({
  ...(await original()),
  completeMfaSignIn: vi.fn(async () => undefined),
}));

const verifyLoginMfa = vi.mocked(mfaApi.verifyLoginMfa);

function renderScreen(state: unknown = { challengeToken: 'challenge-1', email: 'lucas@example.com' }) {
  render(
    <MemoryRouter initialEntries={[{ pathname: '/mfa-verify', state }]}>
      <Routes>
        <Route path="/mfa-verify" element={<MfaVerifyScreen />} />
        <Route path="/login" element={<p>sign-in screen</p>} />
      </Routes>
    </MemoryRouter>,
  );
}

const codeField = () => screen.getByRole('textbox');
const boxes = () => screen.getByTestId('code-boxes').children;
const type = (value: string) => fireEvent.change(codeField(), { target: { value } });

beforeAll(async () => {
  await i18n.changeLanguage('en');
  await i18n.loadNamespaces(['auth', 'errors']);
});

beforeEach(() => {
  vi.clearAllMocks();
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
});

describe('second-factor screen', () => {
  it('without a challenge explains and leads back to sign-in', () => {
    renderScreen(null);
    expect(screen.getByText('Invalid session. Please log in again.')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Back to login' }));
    expect(screen.getByText('sign-in screen')).toBeInTheDocument();
  });

  it('in backup mode takes 8 digits and keeps "Verify" disabled with 6', () => {
    renderScreen();
    expect(boxes()).toHaveLength(6);
    expect(codeField()).toHaveFocus();

    fireEvent.click(screen.getByRole('button', { name: 'Use a backup code' }));
    expect(screen.getByText('Enter one of your 8-digit backup codes')).toBeInTheDocument();
    expect(boxes()).toHaveLength(8);

    type('123456');
    expect(screen.getByRole('button', { name: 'Verify' })).toBeDisabled();
    type('12345678');
    expect(screen.getByRole('button', { name: 'Verify' })).toBeEnabled();

    fireEvent.click(screen.getByRole('button', { name: 'Use authenticator app' }));
    expect(boxes()).toHaveLength(6);
    expect(codeField()).toHaveValue('');
  });

  it('sends a complete code by itself 100 ms after the last digit, then finishes the sign-in', async () => {
    const answer = { access_token: 'a1', refresh_token: 'r1', expires_at: '2030-01-01T00:00:00Z' };
    verifyLoginMfa.mockResolvedValue(answer);
    renderScreen();

    type('12a3456');
    expect(codeField()).toHaveValue('123456');
    await act(() => vi.advanceTimersByTimeAsync(99));
    expect(verifyLoginMfa).not.toHaveBeenCalled();
    await act(() => vi.advanceTimersByTimeAsync(1));

    expect(verifyLoginMfa).toHaveBeenCalledWith({ challenge_token: 'challenge-1', mfa_code: '123456' });
    expect(completeMfaSignIn).toHaveBeenCalledWith(answer);
  });

  it.each([
    { name: "the server's message", error: new ApiError('Invalid code', 401), text: 'Invalid code' },
    {
      name: 'the lockout text for 429',
      error: new ApiError('Too many attempts, locked for 2h', 429),
      text: 'Too many attempts. Account locked for 2h.',
    },
    { name: 'the fallback without a message', error: new ApiError('', 401), text: 'Invalid code. Please try again.' },
  ])('a refused code shows $name and clears the field', async ({ error, text }) => {
    verifyLoginMfa.mockRejectedValue(error);
    renderScreen();

    type('654321');
    await act(() => vi.advanceTimersByTimeAsync(100));

    expect(screen.getByRole('alert')).toHaveTextContent(text);
    expect(codeField()).toHaveValue('');
    expect(completeMfaSignIn).not.toHaveBeenCalled();
  });
});
