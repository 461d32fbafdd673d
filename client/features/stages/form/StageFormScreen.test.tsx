import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { AlertHost } from '@/components/ui/alert/AlertHost';
import { useAlertStore } from '@/components/ui/alert/alertStore';
import { track } from '@/services/analytics';
import { useProfileStore } from '@/stores/profileStore';
import type { Stage } from '../types';
import { StageFormScreen } from './StageFormScreen';

const api = vi.hoisted(() => ({ getStageById: vi.fn(), proposeStage: vi.fn(), updateStage: vi.fn(), getAllStages: vi.fn() }));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string, options?: { number?: number }) => (options?.number ? `${key} ${options.number}` : key) }),
}));
vi.mock('../api', () => ({ stagesApi: api }));
vi.mock('@/features/academies/queries', () => ({ useAcademies: () => ({ data: undefined, isPending: false }) }));
vi.mock('@/services/analytics', async (original) => ({
  ...(await original<typeof import('@/services/analytics')>()),
  track: vi.fn(),
}));

function open(address: string) {
  useProfileStore.setState({
    user: { id: 4, academy_id: 1, user_roles: [{ academy_id: 1, role: 'Owner', status: 'validated' }] } as never,
    activeAcademyId: 1,
  });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false }, mutations: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <ThemeProvider>
        <MemoryRouter initialEntries={['/home', address]} initialIndex={1}>
          <Routes>
            <Route path="/stage-form" element={<StageFormScreen />} />
            <Route path="*" element={<p>home</p>} />
          </Routes>
        </MemoryRouter>
        <AlertHost />
      </ThemeProvider>
    </QueryClientProvider>,
  );
}

const user = userEvent.setup();
const submit = (name = 'form.submit') => user.click(screen.getByRole('button', { name }));
const date = (number: number) => screen.getByRole('group', { name: `form.dateTitle ${number}` });

const STORED: Stage = {
  id: 7,
  title: 'Stage garde',
  description: 'Stored description',
  price: 80,
  status: 'validated',
  type: 'proposed',
  access: 'internal',
  contactEmail: 'coach@example.fr',
  contactPhone: null,
  instructorLink: null,
  academyId: 1,
  academy: null,
  dates: [{ id: 1, startTime: '2030-05-02T08:00:00.000Z', endTime: '2030-05-02T16:00:00.000Z' }],
  locations: [{ id: 2, address: '3 rue Neuve', city: 'Lyon', country: null }],
  themes: [{ id: 3, theme: 'Garde fermée' }],
  participants: [],
  createdAt: '2030-01-01T00:00:00.000Z',
  updatedAt: '2030-01-01T00:00:00.000Z',
};

afterEach(() => vi.useRealTimers());

beforeEach(() => {
  vi.clearAllMocks();
  useAlertStore.getState().dismiss();
});

describe('StageFormScreen', { timeout: 30_000 }, () => {
  it('refuses blank texts, a bad e-mail and link, and a second date ending before it starts, on that date only', async () => {
    // Mid-morning, so that both new dates end on the day they start.
    vi.useFakeTimers({ toFake: ['Date'], now: new Date(2030, 4, 2, 10, 0) });
    open('/stage-form');
    const [addDate] = screen.getAllByRole('button', { name: 'form.add' });
    await user.click(addDate);
    await user.click(addDate);
    fireEvent.change(within(date(2)).getByLabelText('form.startTime'), { target: { value: '18:00' } });
    fireEvent.change(within(date(2)).getByLabelText('form.endTime'), { target: { value: '17:00' } });
    await user.type(screen.getByLabelText('form.contactEmail'), 'coach@club');
    await user.type(screen.getByLabelText('form.instructorLink'), 'www.club.fr');
    await submit();

    for (const error of ['form.errors.titleRequired', 'form.errors.descriptionRequired', 'form.errors.invalidEmail', 'form.errors.invalidUrl']) {
      expect(screen.getByText(error)).toBeInTheDocument();
    }
    expect(within(date(1)).queryByText('form.errors.endBeforeStart')).toBeNull();
    expect(within(date(2)).getByText('form.errors.endBeforeStart')).toBeInTheDocument();
    expect(api.proposeStage).not.toHaveBeenCalled();

    await user.type(screen.getByLabelText('form.title'), 'x');
    expect(screen.queryByText('form.errors.titleRequired')).toBeNull();
  });

  it('sends an untouched new date as now to two hours later, only filled places and topics, and trimmed contacts', async () => {
    api.proposeStage.mockResolvedValue({ ...STORED, id: 9 });
    open('/stage-form');
    await user.type(screen.getByLabelText('form.title'), '  Stage lutte  ');
    await user.type(screen.getByLabelText('form.description'), 'Deux heures de lutte');
    await user.clear(screen.getByLabelText('form.price'));
    await user.type(screen.getByLabelText('form.price'), '25');
    await user.type(screen.getByLabelText('form.contactPhone'), '   ');
    const [addDate, addPlace, addTopic] = screen.getAllByRole('button', { name: 'form.add' });
    const before = Date.now();
    await user.click(addDate);
    const after = Date.now();
    await user.click(addPlace);
    await user.click(addPlace);
    await user.type(within(screen.getByRole('group', { name: 'form.locationTitle 2' })).getByLabelText('form.city'), 'Nantes');
    await user.click(addTopic);
    await user.type(screen.getByLabelText('form.topic'), ' Sprawl ');
    await submit();

    await waitFor(() => expect(api.proposeStage).toHaveBeenCalledTimes(1));
    const sent = api.proposeStage.mock.calls[0][0];
    expect(sent).toEqual({
      title: 'Stage lutte',
      description: 'Deux heures de lutte',
      price: 25,
      status: 'pending',
      type: 'proposed',
      access: 'public',
      academyId: 1,
      dates: [{ startTime: expect.any(String), endTime: expect.any(String) }],
      locations: [{ city: 'Nantes' }],
      themes: [{ theme: 'Sprawl' }],
    });
    const start = Date.parse(sent.dates[0].startTime);
    expect(start).toBeGreaterThanOrEqual(before);
    expect(start).toBeLessThanOrEqual(after);
    expect(Date.parse(sent.dates[0].endTime) - start).toBe(7_200_000);
    expect(await screen.findByRole('alertdialog', { name: 'form.successTitle' })).toHaveTextContent('form.created');
    expect(track).toHaveBeenCalledWith('stage_created', { stage_name: 'Stage lutte' });
  });

  it('edits from the stored workshop, not the address: its children and untouched fields are sent back', async () => {
    api.getStageById.mockResolvedValue(STORED);
    api.updateStage.mockRejectedValueOnce(new Error('Server says no')).mockResolvedValue(STORED);
    open('/stage-form?id=7&title=Old%20title&description=Stale&price=abc&status=bogus');
    const title = screen.getByLabelText('form.title');
    expect(title).toHaveValue('Old title');
    expect(screen.getByLabelText('form.price')).toHaveValue('0');
    expect(screen.getByRole('button', { name: 'form.editSubmit' })).toBeDisabled();
    await user.clear(title);
    await user.type(title, 'Stage garde fermée');
    await waitFor(() => expect(screen.getByLabelText('form.description')).toHaveValue('Stored description'));
    expect(title).toHaveValue('Stage garde fermée');

    await submit('form.editSubmit');
    expect(await screen.findByRole('alertdialog', { name: 'form.errorTitle' })).toHaveTextContent('Server says no');
    useAlertStore.getState().dismiss();
    await submit('form.editSubmit');
    await waitFor(() => expect(api.updateStage).toHaveBeenCalledTimes(2));
    expect(api.updateStage).toHaveBeenLastCalledWith(7, {
      title: 'Stage garde fermée',
      description: 'Stored description',
      price: 80,
      status: 'validated',
      type: 'proposed',
      access: 'internal',
      academyId: 1,
      contactEmail: 'coach@example.fr',
      dates: [{ startTime: STORED.dates[0].startTime, endTime: STORED.dates[0].endTime }],
      locations: [{ address: '3 rue Neuve', city: 'Lyon' }],
      themes: [{ theme: 'Garde fermée' }],
    });
    expect(await screen.findByRole('alertdialog', { name: 'form.successTitle' })).toHaveTextContent('form.updated');
    expect(track).not.toHaveBeenCalledWith('stage_created', expect.anything());
  });
});
