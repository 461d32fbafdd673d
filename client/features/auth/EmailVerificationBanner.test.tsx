import { act, fireEvent, render, screen } from '@testing-library/react';
import i18n from '@/lib/i18n';
import { authApi } from './api';
import { formatWait, getSendRecord, type SendRecord } from './emailVerificationStorage';
import { EmailVerificationBanner } from './EmailVerificationBanner';

vi.mock(import('./api'), async (original) => ({
  ...(await original()),
  authApi: { ...(await original()).authApi, sendVerificationEmail: vi.fn(async () => undefined) },
}));

const EMAIL = 'ana@example.com';
const NOW = Date.parse('2025-03-10T09:00:00Z');
const MINUTE = 60_000;
const HOUR = 60 * MINUTE;

function storeRecord(record: SendRecord) {
  localStorage.setItem('@email_verification_data', JSON.stringify({ [EMAIL]: record }));
}

async function showBanner() {
  render(<EmailVerificationBanner email={EMAIL} />);
  expect(screen.queryByText('Your email is not verified')).toBeNull();
  await act(() => vi.advanceTimersByTimeAsync(1_000));
  return screen.getByRole('button', { name: 'Resend' });
}

beforeAll(async () => {
  await i18n.changeLanguage('en');
  await i18n.loadNamespaces('profile');
});

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
  localStorage.clear();
  vi.mocked(authApi.sendVerificationEmail).mockClear();
});

afterEach(() => {
  vi.useRealTimers();
});

describe('EmailVerificationBanner', () => {
  it('after three sends within a day keeps "Resend" disabled with the limit text', async () => {
    storeRecord({ sendCount: 3, lastSendTime: NOW - 20 * MINUTE, resetDate: new Date(NOW - 2 * HOUR).toISOString() });
    const resend = await showBanner();

    expect(screen.getByText('Check your inbox (ana@example.com)')).toBeInTheDocument();
    expect(screen.getByText('Send limit reached for today (3/3)')).toBeInTheDocument();
    expect(resend).toBeDisabled();
  });

  it('counts down 15 minutes after a send, then offers "Resend" again', async () => {
    const resend = await showBanner();
    await act(async () => fireEvent.click(resend));

    expect(authApi.sendVerificationEmail).toHaveBeenCalledWith(EMAIL);
    expect(screen.getByText('Next send in 14:59')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Resend' })).toBeDisabled();
    expect(getSendRecord(EMAIL)).toMatchObject({ sendCount: 1, lastSendTime: NOW + 1_000 });

    await act(() => vi.advanceTimersByTimeAsync(60_000));
    expect(screen.getByText('Next send in 13:59')).toBeInTheDocument();
    await act(() => vi.advanceTimersByTimeAsync(13 * MINUTE + 59_000));
    expect(screen.getByText('Next send in 0:00')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Resend' })).toBeDisabled();
    await act(() => vi.advanceTimersByTimeAsync(1_000));
    expect(screen.queryByText(/Next send in/)).toBeNull();
    expect(screen.getByRole('button', { name: 'Resend' })).toBeEnabled();
  });

  it('starts the count again a day after it was last reset, keeping the last send time', async () => {
    const lastSendTime = NOW - 25 * HOUR;
    storeRecord({ sendCount: 3, lastSendTime, resetDate: new Date(NOW - 24 * HOUR).toISOString() });
    const resend = await showBanner();

    expect(resend).toBeEnabled();
    expect(screen.queryByText(/Send limit reached/)).toBeNull();
    expect(getSendRecord(EMAIL)).toEqual({ sendCount: 0, lastSendTime, resetDate: new Date(NOW).toISOString() });
  });
});

describe('formatWait', () => {
  it.each([
    { ms: 900_000, text: '14:59' },
    { ms: 899_001, text: '14:59' },
    { ms: 899_000, text: '14:58' },
    { ms: 61_000, text: '1:00' },
    { ms: 999, text: '0:00' },
    { ms: -5, text: '0:00' },
  ])('$ms ms reads $text', ({ ms, text }) => {
    expect(formatWait(ms)).toBe(text);
  });
});
