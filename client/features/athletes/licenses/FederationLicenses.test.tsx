import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { AlertHost } from '@/components/ui/alert/AlertHost';
import { useAlertStore } from '@/components/ui/alert/alertStore';
import { ToastHost } from '@/components/ui/toast/ToastHost';
import { useProfileStore } from '@/stores/profileStore';
import { useReferenceDataStore } from '@/stores/referenceDataStore';
import type { FederationLicense } from '../types';
import { FederationLicenseFormScreen } from './FederationLicenseFormScreen';
import { FederationLicensesScreen } from './FederationLicensesScreen';

const api = vi.hoisted(() => ({ getLicenses: vi.fn(), upsertLicense: vi.fn(), deleteLicense: vi.fn() }));
const federationsApi = vi.hoisted(() => ({ getFederations: vi.fn() }));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string) => key, i18n: { language: 'en' } }),
}));
vi.mock('../api', () => ({ federationLicensesApi: api }));
vi.mock('@/features/belts/api', () => ({ federationsApi }));

const FEDERATIONS = [
  { id: 1, slug: 'cfjjb', name: 'CFJJB' },
  { id: 2, slug: 'ibjjf', name: 'IBJJF' },
  { id: 3, slug: 'ffjda', name: 'FFJDA' },
];

const license = (federationSlug: string, id: number): FederationLicense => ({
  id,
  federationSlug,
  primaryIdentifier: `N-${id}`,
  expiresAt: null,
  expired: false,
});

function Where() {
  const location = useLocation();
  return <p data-testid="where">{`${location.pathname}${location.search}`}</p>;
}

function open(address: string, role = 'Student') {
  useProfileStore.setState({ user: { id: 1, user_roles: [{ academy_id: 1, role, status: 'validated' }] } as never, activeAcademyId: 1 });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false }, mutations: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <ThemeProvider>
        <MemoryRouter initialEntries={['/home', address]} initialIndex={1}>
          <Routes>
            <Route path="/federation-licenses/:id" element={<FederationLicensesScreen />} />
            <Route path="/federation-license-form" element={<FederationLicenseFormScreen />} />
            <Route path="*" element={<Where />} />
          </Routes>
        </MemoryRouter>
        <AlertHost />
        <ToastHost />
      </ThemeProvider>
    </QueryClientProvider>,
  );
}

const user = userEvent.setup();
const where = () => screen.getByTestId('where').textContent ?? '';

beforeEach(() => {
  vi.clearAllMocks();
  useAlertStore.getState().dismiss();
  useReferenceDataStore.setState({ federations: null } as never);
  federationsApi.getFederations.mockResolvedValue(FEDERATIONS);
});

describe('federation licences list', { timeout: 30_000 }, () => {
  it('hides "Add a license" once every federation has a licence', async () => {
    api.getLicenses.mockResolvedValue([license('cfjjb', 1), license('ibjjf', 2), license('ffjda', 3)]);
    open('/federation-licenses/1');
    expect(await screen.findByText('N-3')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'list.add' })).not.toBeInTheDocument();
  });

  it('opens the form directly for the one federation left', async () => {
    api.getLicenses.mockResolvedValue([license('cfjjb', 1), license('ffjda', 3)]);
    open('/federation-licenses/1');
    await user.click(await screen.findByRole('button', { name: 'list.add' }));
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    expect(await screen.findByRole('heading', { name: 'form.addTitle' })).toBeInTheDocument();
    expect(screen.getByText('IBJJF')).toBeInTheDocument();
  });

  it('with several federations left, asks which one first', async () => {
    api.getLicenses.mockResolvedValue([license('ibjjf', 2)]);
    open('/federation-licenses/1');
    await user.click(await screen.findByRole('button', { name: 'list.add' }));
    const sheet = await screen.findByRole('dialog', { name: 'list.selectFederation' });
    expect(sheet).toHaveTextContent('CFJJB');
    expect(sheet).not.toHaveTextContent('IBJJF');
    await user.click(screen.getByRole('button', { name: 'FFJDA' }));
    expect(await screen.findByRole('heading', { name: 'form.addTitle' })).toBeInTheDocument();
    expect(screen.getByText('FFJDA')).toBeInTheDocument();
  });

  it('asks nothing for a plain member looking at another user, and shows no licence', async () => {
    open('/federation-licenses/2');
    expect(await screen.findByText('list.empty')).toBeInTheDocument();
    expect(screen.getByText('list.subtitleView')).toBeInTheDocument();
    expect(api.getLicenses).not.toHaveBeenCalled();
    expect(screen.queryByRole('button', { name: 'list.add' })).not.toBeInTheDocument();
  });
});

describe('federation licence form', { timeout: 30_000 }, () => {
  const formAddress = (slug: string, extra = '') => `/federation-license-form?userId=1&federationSlug=${slug}&federationName=${slug.toUpperCase()}${extra}`;

  it('refuses a CFJJB number with a letter and keeps what was typed', async () => {
    open(formAddress('cfjjb'));
    const input = await screen.findByLabelText('form.number');
    await user.type(input, '12a4');
    await user.click(screen.getByRole('button', { name: 'form.addTitle' }));
    expect(await screen.findByText('federationLicenses:validation.cfjjbDigitsOnly')).toBeInTheDocument();
    expect(input).toHaveValue('12a4');
    expect(api.upsertLicense).not.toHaveBeenCalled();
  });

  it('takes no more than 128 characters for another federation, and saves with no expiry', async () => {
    api.upsertLicense.mockResolvedValue(license('ibjjf', 5));
    open(formAddress('ibjjf'));
    const input = await screen.findByLabelText('form.number');
    expect(screen.getByRole('button', { name: 'form.addTitle' })).toBeDisabled();
    await user.click(input);
    await user.paste('x'.repeat(129));
    expect(input).toHaveValue('x'.repeat(128));
    await user.click(screen.getByRole('button', { name: 'form.addTitle' }));
    await waitFor(() => expect(where()).toBe('/home'));
    expect(api.upsertLicense).toHaveBeenCalledWith(1, 'ibjjf', { primaryIdentifier: 'x'.repeat(128), expiresAt: null });
  });

  it('keeps the form as it was when the save fails', async () => {
    api.upsertLicense.mockRejectedValue(new Error('Server said no'));
    open(formAddress('ibjjf', '&licenseId=4&primaryIdentifier=AB%2612&expiresAt=2031-03-07'));
    expect(await screen.findByRole('heading', { name: 'form.editTitle' })).toBeInTheDocument();
    const input = screen.getByLabelText('form.number');
    expect(input).toHaveValue('AB&12');
    await user.click(screen.getByRole('button', { name: 'form.editTitle' }));
    expect(await screen.findByText('Server said no')).toBeInTheDocument();
    expect(api.upsertLicense).toHaveBeenCalledWith(1, 'ibjjf', { primaryIdentifier: 'AB&12', expiresAt: '2031-03-07' });
    expect(input).toHaveValue('AB&12');
  });

  it('deletes an edited licence only after confirmation', async () => {
    api.deleteLicense.mockResolvedValue(undefined);
    open(formAddress('ibjjf', '&licenseId=4&primaryIdentifier=AB12'));
    await user.click(await screen.findByRole('button', { name: 'common:buttons.delete' }));
    expect(await screen.findByText('form.deleteMessage')).toBeInTheDocument();
    expect(api.deleteLicense).not.toHaveBeenCalled();
    const buttons = screen.getAllByRole('button', { name: 'common:buttons.delete' });
    await user.click(buttons[buttons.length - 1]);
    await waitFor(() => expect(where()).toBe('/home'));
    expect(api.deleteLicense).toHaveBeenCalledWith(1, 'ibjjf');
  });
});
