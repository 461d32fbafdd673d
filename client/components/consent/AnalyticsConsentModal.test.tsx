import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter } from 'react-router';
import { resetStoredConsentCheckForTests } from '@/hooks/analytics/consentActions';
import type { ConsentSession } from '@/hooks/analytics/consentSession';
import i18n from '@/lib/i18n';
import { posthog } from '@/services/posthog';
import { useAnalyticsConsentStore } from '@/stores/analyticsConsentStore';
import { AnalyticsConsentModal } from './AnalyticsConsentModal';
import { AnalyticsConsentSwitch } from './AnalyticsConsentSwitch';

vi.mock('@/services/posthog', () => {
  const client = {
    isEnabled: true,
    capture: vi.fn(),
    screen: vi.fn(),
    identify: vi.fn(),
    reset: vi.fn(),
    optIn: vi.fn(),
    optOut: vi.fn(),
    isOptedIn: vi.fn(() => false),
    flush: vi.fn(),
  };
  return { posthog: client, default: client };
});

const DAY = 24 * 60 * 60 * 1000;
const SIGNED_IN: ConsentSession = { hasToken: true, user: { id: 42, email: 'ana@example.com', firstName: 'Ana', role: 'student' } };

function renderAt(path: string, session: ConsentSession = SIGNED_IN) {
  return render(
    <MemoryRouter initialEntries={[path]}>
      <AnalyticsConsentModal session={session} />
    </MemoryRouter>,
  );
}

function storeAnswer(hasConsented: boolean | null, consentedAt: string | null) {
  useAnalyticsConsentStore.setState({ hasConsented, consentedAt, isHydrated: true });
}

beforeAll(async () => {
  await i18n.changeLanguage('en');
  await i18n.loadNamespaces('common');
});

beforeEach(() => {
  vi.clearAllMocks();
  localStorage.clear();
  storeAnswer(null, null);
  resetStoredConsentCheckForTests();
});

describe('AnalyticsConsentModal', () => {
  it('asks inside the signed-in application; accepting opts in, identifies, reports and closes', async () => {
    renderAt('/feed');
    expect(screen.getByRole('dialog', { name: 'Improve the app' })).toBeInTheDocument();
    expect(screen.getByText('Hosted in Europe, no personal data shared')).toBeInTheDocument();

    await userEvent.click(screen.getByRole('button', { name: 'Accept' }));

    expect(posthog.optIn).toHaveBeenCalledTimes(1);
    expect(useAnalyticsConsentStore.getState().hasConsented).toBe(true);
    expect(useAnalyticsConsentStore.getState().consentedAt).not.toBeNull();
    expect(posthog.identify).toHaveBeenCalledWith('42', { email: 'ana@example.com', firstName: 'Ana', lastName: '', role: 'student' });
    await vi.waitFor(() => expect(posthog.capture).toHaveBeenCalledWith('analytics_consent_given', { accepted: true }));
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
  });

  it.each([
    { name: 'the sign-in screen', path: '/login', session: SIGNED_IN },
    { name: 'the sign-up screen', path: '/signup', session: SIGNED_IN },
    { name: 'the app without a session token', path: '/feed', session: { hasToken: false, user: null } },
    { name: 'a modal screen over the app', path: '/edit-profile', session: SIGNED_IN },
  ])('never shows on $name', ({ path, session }) => {
    renderAt(path, session);
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
  });

  it.each([
    { name: '"No thanks"', close: () => userEvent.click(screen.getByRole('button', { name: 'No thanks' })) },
    { name: 'Escape', close: () => userEvent.keyboard('{Escape}') },
    { name: 'a click on the veil', close: () => userEvent.click(screen.getByTestId('analytics-consent-veil')) },
  ])('closing with $name declines: opts out and forgets the identity', async ({ close }) => {
    renderAt('/');
    await close();

    expect(posthog.optOut).toHaveBeenCalledTimes(1);
    expect(posthog.reset).toHaveBeenCalledTimes(1);
    expect(posthog.capture).not.toHaveBeenCalled();
    expect(useAnalyticsConsentStore.getState().hasConsented).toBe(false);
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
  });

  it.each([
    { name: 'accepted 181 days ago', answer: true, daysAgo: 181, asks: true },
    { name: 'declined 181 days ago', answer: false, daysAgo: 181, asks: true },
    { name: 'declined without a time', answer: false, daysAgo: null, asks: true },
    { name: 'accepted 179 days ago', answer: true, daysAgo: 179, asks: false },
    { name: 'declined 179 days ago', answer: false, daysAgo: 179, asks: false },
  ])('at start, an answer $name → asks again: $asks', ({ answer, daysAgo, asks }) => {
    storeAnswer(answer, daysAgo === null ? null : new Date(Date.now() - daysAgo * DAY).toISOString());
    renderAt('/feed');

    expect(screen.queryByRole('dialog') !== null).toBe(asks);
    expect(useAnalyticsConsentStore.getState().hasConsented).toBe(asks ? null : answer);
    // A standing "no" is passed on to the analytics client at once.
    expect(posthog.optOut).toHaveBeenCalledTimes(!asks && !answer ? 1 : 0);
  });
});

describe('AnalyticsConsentSwitch', () => {
  it('follows the stored answer and switches both ways', async () => {
    storeAnswer(false, new Date().toISOString());
    render(<AnalyticsConsentSwitch user={{ id: 'u-7' }} />);
    const toggle = screen.getByRole('switch', { name: /Analytics/ });
    expect(toggle).toHaveAttribute('aria-checked', 'false');
    expect(toggle).toHaveTextContent('Disabled');

    await userEvent.click(toggle);
    expect(posthog.optIn).toHaveBeenCalledTimes(1);
    expect(posthog.identify).toHaveBeenCalledWith('u-7', { email: '', firstName: '', lastName: '', role: '' });
    expect(toggle).toHaveAttribute('aria-checked', 'true');
    expect(toggle).toHaveTextContent('Enabled');

    await userEvent.click(toggle);
    expect(posthog.optOut).toHaveBeenCalledTimes(1);
    // Unlike the prompt's decline, the switch keeps the identity for a later yes.
    expect(posthog.reset).not.toHaveBeenCalled();
    expect(useAnalyticsConsentStore.getState().hasConsented).toBe(false);
  });
});
