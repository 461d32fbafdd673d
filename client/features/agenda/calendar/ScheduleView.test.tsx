import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { useDesignStore } from '@/stores/designStore';
import { useProfileStore } from '@/stores/profileStore';
import { ScheduleView } from './ScheduleView';
import { instantOfWallTime } from '@/features/recurrence/zonedTime';
import { todayKey } from './days';

// The browser is in Tokyo while the academy is in Paris: read on the
// browser's clock, a Paris 23:30 would fall on the next day.
const zone = vi.hoisted(() => {
  const before = process.env.TZ;
  process.env.TZ = 'Asia/Tokyo';
  return { before };
});
afterAll(() => {
  process.env.TZ = zone.before;
});

const http = vi.hoisted(() => ({ get: vi.fn() }));
vi.mock('@/services/apiClient', () => ({ apiClient: http }));
vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string) => key, i18n: { language: 'fr' } }),
}));
vi.mock('@/services/analytics', async (original) => ({
  ...(await original<typeof import('@/services/analytics')>()),
  track: vi.fn(),
}));

const PARIS = 'Europe/Paris';
const today = todayKey(PARIS);
const [y, m, d] = today.split('-').map(Number);
const lateClass = {
  id: 77,
  academy_id: 1,
  title: 'Open mat du soir',
  status: 'normal',
  original_date: instantOfWallTime({ year: y!, month: m!, day: d!, hour: 23, minute: 30, second: 0 }, PARIS).toISOString(),
  duration_min: 30,
  recurrence_rule_id: null,
};

beforeEach(() => {
  http.get.mockImplementation((path: string) => {
    if (path === '/api/academies/1/classes') return Promise.resolve({ data: { data: [lateClass] } });
    if (path === '/api/academies/1/recurrence-rules') return Promise.resolve({ data: { data: [] } });
    if (path === '/api/stages') return Promise.resolve({ data: { data: [] } });
    return Promise.reject(new Error(`unexpected ${path}`));
  });
  useProfileStore.setState({
    user: { id: 21, academy_id: 1, user_roles: [{ academy_id: 1, role: 'Student', status: 'validated' }] } as never,
    activeAcademyId: 1,
    academiesCache: { 1: { id: 1, name: 'Académie', time_zone: PARIS } as never },
  });
  useDesignStore.setState({ homeViewMode: 'day', hasSetHomeViewMode: false, showSubscribedCoursesOnly: false });
});

it('shows a Paris 23:30 class on its own Paris day in the day, week and month views', async () => {
  const user = userEvent.setup();
  render(
    <QueryClientProvider client={new QueryClient({ defaultOptions: { queries: { retry: false } } })}>
      <ThemeProvider>
        <MemoryRouter>
          <ScheduleView />
        </MemoryRouter>
      </ThemeProvider>
    </QueryClientProvider>,
  );

  expect(await within(await screen.findByTestId('day-events')).findByText('Open mat du soir')).toBeInTheDocument();
  expect(http.get).toHaveBeenCalledWith('/api/academies/1/classes', {
    params: expect.objectContaining({ start_date: today, end_date: today }),
  });

  await user.click(screen.getByRole('radio', { name: 'views.week' }));
  const column = (await screen.findByTestId('week-timeline')).querySelector(`[data-day="${today}"]`) as HTMLElement;
  expect(within(column).getByText('Open mat du soir')).toBeInTheDocument();
  expect(screen.getAllByTestId('week-event')).toHaveLength(1);

  await user.click(screen.getByRole('radio', { name: 'views.month' }));
  const cell = (await screen.findByTestId('month-grid')).querySelector(`[data-day="${today}"]`) as HTMLElement;
  expect(within(cell).getByText('23:30 Open mat du soir')).toBeInTheDocument();
  expect(screen.getAllByTestId('month-event')).toHaveLength(1);
});
