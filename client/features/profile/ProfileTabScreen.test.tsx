import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { useAlertStore } from '@/components/ui/alert/alertStore';
import type { User } from '@/features/users/types';
import { useOnboardingStore } from '@/stores/onboardingStore';
import { useProfileStore } from '@/stores/profileStore';
import { useThemeStore } from '@/stores/themeStore';
import { ProfileTabScreen } from './ProfileTabScreen';

const session = vi.hoisted(() => ({ signOut: vi.fn(), refreshUserProfile: vi.fn(), track: vi.fn() }));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string) => key, i18n: { language: 'en', exists: () => false } }),
}));
vi.mock('@/features/auth/sessionActions', () => ({ signOut: session.signOut, refreshUserProfile: session.refreshUserProfile }));
vi.mock('@/features/auth/queries', () => ({ useMfaStatus: () => ({ isLoading: false, data: { mfa_enabled: true } }) }));
vi.mock('@/services/analytics', async (original) => ({
  ...(await original<typeof import('@/services/analytics')>()),
  track: session.track,
}));

const user: User = {
  id: 4,
  email: 'camille@example.org',
  firstName: 'Camille',
  lastName: '',
  condition: 'injured',
  conditionDescription: 'Knee & ankle',
};

function open() {
  render(
    <QueryClientProvider client={new QueryClient()}>
      <ThemeProvider>
        <MemoryRouter>
          <ProfileTabScreen />
        </MemoryRouter>
      </ThemeProvider>
    </QueryClientProvider>,
  );
}

describe('ProfileTabScreen', () => {
  beforeEach(() => {
    session.signOut.mockReset().mockResolvedValue(undefined);
    session.refreshUserProfile.mockReset().mockResolvedValue(user);
    session.track.mockReset();
    useProfileStore.getState().setUser(user);
    useThemeStore.getState().setMode('system');
    useAlertStore.getState().dismiss();
  });

  it('reloads the user, and opens the condition form with his current values', () => {
    open();
    expect(session.refreshUserProfile).toHaveBeenCalled();
    expect(screen.getByText('tab.accountInfo.notProvided')).toBeInTheDocument();
    const condition = screen.getByRole('link', { name: /tab\.sport\.condition/ });
    const href = new URL(condition.getAttribute('href') ?? '', 'http://localhost');
    expect(href.pathname).toBe('/condition-form');
    expect(href.searchParams.get('currentDescription')).toBe('Knee & ankle');
    expect(screen.getByRole('link', { name: /tab\.accountInfo\.mfa/ })).toHaveAttribute('href', '/mfa-disable');
  });

  it('cycles the theme and records the change', async () => {
    open();
    await userEvent.click(screen.getByRole('button', { name: 'appearance.switchTheme' }));
    expect(useThemeStore.getState().mode).toBe('light');
    expect(session.track).toHaveBeenCalledWith('theme_changed', expect.objectContaining({ mode: 'light' }));
  });

  it('signs out only once the confirmation is accepted', async () => {
    open();
    await userEvent.click(screen.getByRole('button', { name: 'tab.actions.logout' }));
    expect(useOnboardingStore.getState().hasEverLoggedIn).toBe(true);
    const request = useAlertStore.getState().current;
    expect(request?.message).toBe('tab.actions.logoutConfirm');
    expect(session.signOut).not.toHaveBeenCalled();
    request?.buttons.find((button) => button.style === 'destructive')?.onPress?.();
    expect(session.signOut).toHaveBeenCalledTimes(1);
  });
});
