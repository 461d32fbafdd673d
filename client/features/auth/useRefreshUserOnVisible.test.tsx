import { act, renderHook } from '@testing-library/react';
import { useAuthStore } from '@/stores/authStore';
import { useProfileStore } from '@/stores/profileStore';
import type { User } from '@/features/users/types';
import { authApi } from './api';
import { useRefreshUserOnVisible } from './useRefreshUserOnVisible';

vi.mock(import('./api'), async (original) => ({
  ...(await original()),
  authApi: { ...(await original()).authApi, getMe: vi.fn() },
}));

const getMe = vi.mocked(authApi.getMe);
const ANA = { id: 7, email: 'ana@example.com', firstName: 'Ana', lastName: 'Silva', role: 'Student', status: 'verified' };

function comeBackToWindow() {
  Object.defineProperty(document, 'visibilityState', { configurable: true, value: 'visible' });
  document.dispatchEvent(new Event('visibilitychange'));
}

beforeEach(() => {
  getMe.mockReset();
  useAuthStore.setState({ token: 'access-1', isLoggingOut: false });
  useProfileStore.setState({ user: { ...ANA, firstName: 'Old' } as User });
});

describe('user record on return to the window', () => {
  it('brings the record up to date while the session lasts, its token renewed on the way', async () => {
    getMe.mockImplementation(async () => {
      useAuthStore.setState({ token: 'access-2' });
      return ANA;
    });
    renderHook(() => useRefreshUserOnVisible());

    await act(async () => comeBackToWindow());

    expect(useProfileStore.getState().user).toMatchObject({ id: 7, firstName: 'Ana' });
  });

  it('drops an answer that arrives after sign-out, so no user is signed back in', async () => {
    let answer!: (raw: unknown) => void;
    getMe.mockReturnValue(new Promise((resolve) => (answer = resolve)));
    renderHook(() => useRefreshUserOnVisible());

    comeBackToWindow();
    useAuthStore.setState({ token: null, isLoggingOut: true });
    useProfileStore.setState({ user: null });
    await act(async () => answer(ANA));

    expect(useProfileStore.getState().user).toBeNull();
  });
});
