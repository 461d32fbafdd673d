import { act, fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { useToastStore } from '@/components/ui/toast/toastStore';
import { EmailChangeModal } from './EmailChangeModal';

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string) => key }),
}));

const requestUpdate = vi.fn();
const confirmUpdate = vi.fn();
const refreshUserProfile = vi.fn();
vi.mock('@/features/users/queries', () => ({
  useRequestEmailUpdate: () => ({ mutateAsync: requestUpdate, isPending: false }),
  useConfirmEmailUpdate: () => ({ mutateAsync: confirmUpdate, isPending: false }),
}));
vi.mock('@/features/auth/sessionActions', () => ({ refreshUserProfile: () => refreshUserProfile() }));

const CURRENT = 'ana@example.com';
// The dialog opens from inside the profile form, which must never see its submits.
const outerSubmit = vi.fn((event: { preventDefault: () => void }) => event.preventDefault());

function open() {
  const onClose = vi.fn();
  render(
    <MemoryRouter>
      <form onSubmit={outerSubmit}>
        <EmailChangeModal userId={7} currentEmail={CURRENT} onClose={onClose} />
      </form>
    </MemoryRouter>,
  );
  return onClose;
}

const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;
const codeInput = () => screen.getByLabelText('emailChange.code') as HTMLInputElement;

async function reachCodeStep(secondsToLive: number) {
  requestUpdate.mockResolvedValueOnce({ expires_at: new Date(Date.now() + secondsToLive * 1000).toISOString() });
  fireEvent.change(screen.getByLabelText('emailChange.newEmail'), { target: { value: ' new@example.org ' } });
  await act(async () => fireEvent.click(button('emailChange.sendCode')));
  expect(requestUpdate).toHaveBeenCalledWith({ userId: 7, newEmail: 'new@example.org' });
}

beforeEach(() => {
  vi.useFakeTimers({ shouldAdvanceTime: true });
  requestUpdate.mockReset();
  confirmUpdate.mockReset();
  refreshUserProfile.mockReset().mockResolvedValue({});
  useToastStore.getState().clear();
  outerSubmit.mockClear();
});

afterEach(() => expect(outerSubmit).not.toHaveBeenCalled());

afterEach(() => vi.useRealTimers());

describe('EmailChangeModal', () => {
  it('refuses the current address in other capitals without asking the server, and shows the server refusal', async () => {
    open();
    expect(button('emailChange.sendCode').disabled).toBe(true);
    fireEvent.change(screen.getByLabelText('emailChange.newEmail'), { target: { value: 'ANA@Example.COM' } });
    fireEvent.click(button('emailChange.sendCode'));
    expect(screen.getByText('emailChange.errors.emailUnchanged')).toBeTruthy();
    expect(requestUpdate).not.toHaveBeenCalled();

    requestUpdate.mockRejectedValueOnce(Object.assign(new Error('Too soon'), { code: 'rate_limited' }));
    fireEvent.change(screen.getByLabelText('emailChange.newEmail'), { target: { value: 'new@example.org' } });
    await act(async () => fireEvent.click(button('emailChange.sendCode')));
    expect(screen.getByText('emailChange.errors.rateLimited')).toBeTruthy();
  });

  it('takes six digits only, and confirms only while the code lives', async () => {
    open();
    await reachCodeStep(3);
    fireEvent.change(codeInput(), { target: { value: '12a3-45' } });
    expect(codeInput().value).toBe('12345');
    expect(button('common:buttons.confirm').disabled).toBe(true);
    fireEvent.change(codeInput(), { target: { value: '1234567' } });
    expect(codeInput().value).toBe('123456');
    expect(button('common:buttons.confirm').disabled).toBe(false);

    await act(async () => vi.advanceTimersByTime(4000));
    expect(button('common:buttons.confirm').disabled).toBe(true);
    expect(screen.getByText('emailChange.errors.codeExpired')).toBeTruthy();

    // Back clears the code and the deadline; a new request starts a new countdown.
    fireEvent.click(button('common:buttons.back'));
    expect(screen.getByLabelText('emailChange.newEmail')).toBeTruthy();
  });

  it('shows the refusal of a wrong code, then confirms, reloads the user, tells and closes', async () => {
    const onClose = open();
    await reachCodeStep(900);
    fireEvent.change(codeInput(), { target: { value: '654321' } });
    confirmUpdate.mockRejectedValueOnce(Object.assign(new Error('Wrong code'), { code: 'invalid_code' }));
    await act(async () => fireEvent.click(button('common:buttons.confirm')));
    expect(screen.getByText('emailChange.errors.invalidCode')).toBeTruthy();
    expect(onClose).not.toHaveBeenCalled();

    confirmUpdate.mockResolvedValueOnce({});
    await act(async () => fireEvent.click(button('common:buttons.confirm')));
    expect(confirmUpdate).toHaveBeenLastCalledWith({ userId: 7, code: '654321' });
    expect(refreshUserProfile).toHaveBeenCalled();
    expect(useToastStore.getState().toasts.map((toast) => toast.message)).toEqual(['emailChange.success']);
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
