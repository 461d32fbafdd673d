import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { AlertHost } from '@/components/ui/alert/AlertHost';
import { useAlertStore } from '@/components/ui/alert/alertStore';
import { ToastHost } from '@/components/ui/toast/ToastHost';
import { useToastStore } from '@/components/ui/toast/toastStore';
import { ApiError } from '@/services/http/apiError';
import { QrDisplayScreen } from './QrDisplayScreen';
import type { ActiveQrToken } from './types';

const state: { data: ActiveQrToken } = { data: { has_active_token: false, token: null } };
const generate = vi.fn();
const deactivate = vi.fn();
const track = vi.fn();

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string, values?: { minutes?: number }) => (values?.minutes ? `${values.minutes} min` : key) }),
}));
vi.mock('@/services/analytics', async (original) => ({
  ...(await original<typeof import('@/services/analytics')>()),
  track: (...args: unknown[]) => track(...args),
}));
vi.mock('../live/useQrScanCount', () => ({ useQrScanCount: (_classId: number, initial: number) => initial }));
vi.mock('./queries', () => ({
  useActiveQrToken: () => ({ data: state.data, isPending: false, isError: false, refetch: vi.fn() }),
  useGenerateQrToken: () => ({ mutateAsync: generate, isPending: false }),
  useDeactivateQrToken: () => ({ mutateAsync: deactivate, isPending: false }),
}));

function open() {
  render(
    <MemoryRouter initialEntries={['/course', '/qr-attendance-display?classId=5&classTitle=Open%20mat']} initialIndex={1}>
      <Routes>
        <Route path="/qr-attendance-display" element={<QrDisplayScreen />} />
        <Route path="/course" element={<p>class screen</p>} />
      </Routes>
      <AlertHost />
      <ToastHost />
    </MemoryRouter>,
  );
}

const activeToken = (minutesLeft: number): ActiveQrToken => ({
  has_active_token: true,
  token: {
    token_id: 31,
    token: 't'.repeat(43),
    qr_url: `http://localhost/validate-attendance?token=${'t'.repeat(43)}`,
    expires_at: new Date(Date.now() + minutesLeft * 60_000).toISOString(),
    usage_count: 3,
    last_scan_at: null,
    class_id: 5,
  },
});

describe('QrDisplayScreen', () => {
  beforeEach(() => {
    generate.mockReset();
    deactivate.mockReset();
    track.mockReset();
    useAlertStore.getState().dismiss();
    useToastStore.getState().clear();
  });

  it('generates a code for the chosen duration and reports it', async () => {
    state.data = { has_active_token: false, token: null };
    generate.mockResolvedValue(activeToken(20).token);
    open();
    expect(screen.getByRole('radio', { name: '10 min' })).toHaveAttribute('aria-checked', 'true');
    fireEvent.click(screen.getByRole('radio', { name: '20 min' }));
    fireEvent.click(screen.getByRole('button', { name: 'qr.generate' }));
    await waitFor(() => expect(track).toHaveBeenCalledWith('qr_attendance_displayed', { class_id: 5 }));
    expect(generate).toHaveBeenCalledWith(20);
  });

  it("shows the server's reason when generating fails, else its own", async () => {
    state.data = { has_active_token: false, token: null };
    generate.mockRejectedValueOnce(new ApiError('The class is canceled', 409)).mockRejectedValueOnce(new Error(''));
    open();
    fireEvent.click(screen.getByRole('button', { name: 'qr.generate' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('The class is canceled');
    act(() => useToastStore.getState().clear());
    fireEvent.click(screen.getByRole('button', { name: 'qr.generate' }));
    await waitFor(() => expect(screen.getByRole('alert')).toHaveTextContent('qr.generateFailed'));
    expect(track).not.toHaveBeenCalled();
  });

  it('draws the active code with its time left and scans', () => {
    state.data = activeToken(10);
    open();
    expect(screen.getByRole('heading', { name: 'Open mat' })).toBeInTheDocument();
    expect(screen.getByRole('img', { name: 'qr.qrLabel' })).toBeInTheDocument();
    expect(screen.getByTestId('qr-countdown').textContent).toMatch(/^(10:00|9:59)$/);
    expect(screen.getByTestId('qr-scan-count')).toHaveTextContent('3');
  });

  it('reads expired once the time is up', () => {
    state.data = activeToken(-1);
    open();
    expect(screen.getByTestId('qr-countdown')).toHaveTextContent('qr.expired');
  });

  it('asks before closing on an active code, and closes after deactivating even when that fails', async () => {
    state.data = activeToken(10);
    deactivate.mockRejectedValue(new Error('offline'));
    open();
    fireEvent.click(screen.getByRole('button', { name: 'common:accessibility.closeLabel' }));
    const question = screen.getByRole('alertdialog');
    expect(question).toHaveTextContent('qr.closeMessage');
    fireEvent.click(within(question).getByRole('button', { name: 'qr.deactivateAndClose' }));
    expect(await screen.findByText('class screen')).toBeInTheDocument();
    expect(deactivate).toHaveBeenCalledWith(31);
  });

  it('keeps the code active when asked to', async () => {
    state.data = activeToken(10);
    open();
    fireEvent.click(screen.getByRole('button', { name: 'common:accessibility.closeLabel' }));
    fireEvent.click(within(screen.getByRole('alertdialog')).getByRole('button', { name: 'qr.keepActive' }));
    expect(await screen.findByText('class screen')).toBeInTheDocument();
    expect(deactivate).not.toHaveBeenCalled();
  });
});
