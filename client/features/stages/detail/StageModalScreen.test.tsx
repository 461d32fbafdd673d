import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { ApiError } from '@/services/http/apiError';
import type { Stage } from '../types';
import { StageModalScreen } from './StageModalScreen';

const api = vi.hoisted(() => ({ getStageById: vi.fn() }));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({
    t: (key: string, options?: Record<string, unknown>) => (options && 'id' in options ? `${key}[${String(options.id)}]` : options && 'date' in options ? `${key}[${String(options.date)}]` : key),
  }),
}));
vi.mock('../api', () => ({ stagesApi: api }));

function open(address: string) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <ThemeProvider>
        <MemoryRouter initialEntries={['/home', address]} initialIndex={1}>
          <Routes>
            <Route path="/stage-modal" element={<StageModalScreen />} />
            <Route path="*" element={<p>home</p>} />
          </Routes>
        </MemoryRouter>
      </ThemeProvider>
    </QueryClientProvider>,
  );
}

const local = (day: number, hours: number) => new Date(2030, 2, day, hours, 0).toISOString();
const STAGE: Stage = {
  id: 12,
  title: 'Nuit de la lutte',
  description: 'Takedowns toute la nuit',
  price: 0,
  status: 'validated',
  type: 'confirmed',
  access: 'internal',
  contactEmail: null,
  contactPhone: '06 12 34 56 78',
  instructorLink: null,
  academyId: 1,
  academy: null,
  dates: [{ id: 1, startTime: local(14, 20), endTime: local(15, 2) }],
  locations: [{ id: 2, address: null, city: null, country: 'France' }],
  themes: [{ id: 3, theme: 'Single leg' }],
  participants: [{ id: 4, userId: 9, user: { firstName: null, name: 'dupont', beltColor: null } }],
  createdAt: '2030-01-01T00:00:00.000Z',
  updatedAt: '2030-01-01T00:00:00.000Z',
};

beforeEach(() => {
  api.getStageById.mockReset();
});

describe('StageModalScreen', { timeout: 30_000 }, () => {
  it.each(['/stage-modal', '/stage-modal?id=abc', '/stage-modal?id=0', '/stage-modal?id=-3', '/stage-modal?id=1.5'])(
    '%s names no workshop: the address is refused without asking the server',
    async (address) => {
      open(address);
      expect(await screen.findByRole('heading', { name: 'detail.invalidTitle' })).toBeInTheDocument();
      expect(screen.getByRole('button', { name: 'common:buttons.back' })).toBeInTheDocument();
      expect(api.getStageById).not.toHaveBeenCalled();
    },
  );

  it.each([
    { name: "the server's reason", reason: 'Workshop not visible.', shown: 'Workshop not visible.' },
    { name: 'the fixed text without one', reason: '', shown: 'detail.notFoundMessage' },
  ])('a workshop that cannot be read shows $name and the id asked for', async ({ reason, shown }) => {
    api.getStageById.mockRejectedValue(new ApiError(reason, 404));
    open('/stage-modal?id=99');
    expect(await screen.findByRole('heading', { name: 'detail.notFoundTitle' })).toBeInTheDocument();
    expect(screen.getByText(shown)).toBeInTheDocument();
    expect(screen.getByText('detail.requestedId[99]')).toBeInTheDocument();
  });

  it('folds one section at a time, shows a night that ends the next day, and never lets anyone register', async () => {
    api.getStageById.mockResolvedValue(STAGE);
    open('/stage-modal?id=12');
    const user = userEvent.setup();
    const datesHead = await screen.findByRole('button', { name: 'detail.sections.dates' });
    const peopleHead = screen.getByRole('button', { name: 'detail.sections.participants' });
    expect(screen.queryByText(/^20:00 - 02:00/)).toBeNull();
    expect(screen.getByText('Single leg')).toBeVisible();

    await user.click(datesHead);
    expect(screen.getByText(/^20:00 - 02:00/)).toHaveTextContent('20:00 - 02:00detail.until[15 mars]');
    await user.click(peopleHead);
    expect(screen.queryByText(/^20:00 - 02:00/)).toBeNull();
    expect(within(screen.getByRole('region', { name: 'detail.sections.participants' })).getByText('D')).toBeInTheDocument();
    await user.click(peopleHead);
    expect(peopleHead).toHaveAttribute('aria-expanded', 'false');

    expect(screen.queryByText('price.notSet')).toBeNull();
    expect(screen.getByRole('link', { name: /06 12 34 56 78/ })).toHaveAttribute('href', 'tel:0612345678');
    expect(screen.getByRole('button', { name: 'detail.register' })).toBeDisabled();
    expect(screen.getByRole('button', { name: 'detail.contact' })).toBeEnabled();
  });
});
