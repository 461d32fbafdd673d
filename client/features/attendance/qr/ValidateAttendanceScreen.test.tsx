import { act, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { safeLocalStorage } from '@/components/ui/safeStorage';
import { ApiError } from '@/services/http/apiError';
import { PENDING_DEEPLINK_KEY } from '@/stores/authStore';
import { ValidateAttendanceScreen } from './ValidateAttendanceScreen';

const session = { isInitializing: false, isAuthenticated: false };
const mutateAsync = vi.fn();
const track = vi.fn();

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string) => key }),
}));
vi.mock('@/hooks/session/useSession', () => ({ useSession: () => session }));
vi.mock('@/services/analytics', async (original) => ({
  ...(await original<typeof import('@/services/analytics')>()),
  track: (...args: unknown[]) => track(...args),
}));
vi.mock('./queries', () => ({ useValidateAttendance: () => ({ mutateAsync }) }));

const TOKEN = 'k'.repeat(43);

function open(path: string) {
  render(
    <MemoryRouter initialEntries={['/', path]} initialIndex={1}>
      <Routes>
        <Route path="/validate-attendance" element={<ValidateAttendanceScreen />} />
        <Route path="/(auth)/login" element={<p>login screen</p>} />
        <Route path="/" element={<p>home</p>} />
      </Routes>
    </MemoryRouter>,
  );
}

describe('ValidateAttendanceScreen', () => {
  beforeEach(() => {
    mutateAsync.mockReset();
    track.mockReset();
    localStorage.clear();
    session.isInitializing = false;
  });

  it('keeps the link for a visitor and sends him to sign in, validating nothing', async () => {
    session.isAuthenticated = false;
    open(`/validate-attendance?token=${TOKEN}`);
    expect(await screen.findByText('login screen')).toBeInTheDocument();
    expect(safeLocalStorage.get(PENDING_DEEPLINK_KEY)).toBe(`/validate-attendance?token=${TOKEN}`);
    expect(mutateAsync).not.toHaveBeenCalled();
  });

  it('validates once, shows the class and the server text, and closes 2 s later', async () => {
    session.isAuthenticated = true;
    safeLocalStorage.set(PENDING_DEEPLINK_KEY, `/validate-attendance?token=${TOKEN}`);
    mutateAsync.mockResolvedValue({ message: 'Presence recorded', class_id: 12, class_title: 'No-gi fundamentals' });
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      open(`/validate-attendance?token=${TOKEN}`);
      const status = await screen.findByRole('status');
      await vi.waitFor(() => expect(status).toHaveTextContent('validate.successTitle'));
      expect(status).toHaveTextContent('No-gi fundamentals');
      expect(status).toHaveTextContent('Presence recorded');
      expect(mutateAsync).toHaveBeenCalledTimes(1);
      expect(mutateAsync).toHaveBeenCalledWith(TOKEN);
      expect(track).toHaveBeenCalledWith('attendance_marked_via_qr', { class_id: 12 });
      expect(safeLocalStorage.get(PENDING_DEEPLINK_KEY)).toBeNull();

      act(() => vi.advanceTimersByTime(1900));
      expect(screen.queryByText('home')).not.toBeInTheDocument();
      act(() => vi.advanceTimersByTime(200));
      expect(screen.getByText('home')).toBeInTheDocument();
    } finally {
      vi.useRealTimers();
    }
  });

  it.each([
    ['a refusal the client knows', new ApiError('Attendance already validated', 409), 'validate.errors.alreadyValidated'],
    ['another refusal, in its own words', new ApiError('The academy is closed today', 409), 'The academy is closed today'],
    ['a failure without words', new Error(''), 'common:errors.generic'],
  ])('says why: %s', async (_case, failure, text) => {
    session.isAuthenticated = true;
    mutateAsync.mockRejectedValue(failure);
    open(`/validate-attendance?token=${TOKEN}`);
    const alert = await screen.findByRole('alert');
    expect(alert).toHaveTextContent('validate.failedTitle');
    expect(alert).toHaveTextContent(text);
  });

  it('asks nothing of the server without a token', async () => {
    session.isAuthenticated = true;
    open('/validate-attendance');
    expect(await screen.findByRole('alert')).toHaveTextContent('validate.missingMessage');
    expect(mutateAsync).not.toHaveBeenCalled();
  });
});
