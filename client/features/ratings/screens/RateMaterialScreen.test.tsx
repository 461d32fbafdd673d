import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { AlertHost } from '@/components/ui/alert/AlertHost';
import { useAlertStore } from '@/components/ui/alert/alertStore';
import { ApiError } from '@/services/http/apiError';
import { useProfileStore } from '@/stores/profileStore';
import { RateMaterialScreen } from './RateMaterialScreen';

const ratings = vi.hoisted(() => ({ getMyRating: vi.fn(), rateClassMaterial: vi.fn() }));
const classes = vi.hoisted(() => ({ getClassById: vi.fn() }));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string, o?: { count?: number }) => (o?.count ? `${key}:${o.count}` : key), i18n: { language: 'fr' } }),
}));
vi.mock('../api', () => ({ materialRatingsApi: ratings }));
vi.mock('@/features/classes/api', () => ({ classesApi: classes }));

function open(path: string) {
  useProfileStore.setState({ activeAcademyId: 1 });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false }, mutations: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <ThemeProvider>
        <MemoryRouter initialEntries={['/start', path]} initialIndex={1}>
          <Routes>
            <Route path="/materials/:id/rate" element={<RateMaterialScreen />} />
            <Route path="*" element={<p data-testid="elsewhere" />} />
          </Routes>
        </MemoryRouter>
        <AlertHost />
      </ThemeProvider>
    </QueryClientProvider>,
  );
}

beforeEach(() => {
  vi.clearAllMocks();
  useAlertStore.getState().dismiss();
});

describe('RateMaterialScreen', { timeout: 30_000 }, () => {
  it('refuses ids that are not numbers', async () => {
    open('/materials/abc/rate?classId=7');
    const alert = await screen.findByRole('alertdialog');
    expect(alert).toHaveTextContent('rate.invalidParams');
    await userEvent.setup().click(within(alert).getByRole('button', { name: 'common.ok' }));
    expect(await screen.findByTestId('elsewhere')).toBeInTheDocument();
    expect(classes.getClassById).not.toHaveBeenCalled();
  });

  it('locks the form until attendance is validated', async () => {
    classes.getClassById.mockResolvedValue({ id: 7, is_enrolled: true, enrollment_status: 'booked' });
    open('/materials/3/rate?classId=7');
    expect(await screen.findByText('common.attendanceRequired')).toBeInTheDocument();
    expect(ratings.getMyRating).not.toHaveBeenCalled();
  });

  it('treats a failed read as no rating, thanks on success and shows the failure message', async () => {
    classes.getClassById.mockResolvedValue({ id: 7, is_enrolled: true, enrollment_status: 'attended' });
    ratings.getMyRating.mockRejectedValue(new ApiError('Down', 500));
    ratings.rateClassMaterial.mockRejectedValueOnce(new ApiError('Class is closed', 400)).mockResolvedValueOnce(null);
    open('/materials/3/rate?classId=7');
    const user = userEvent.setup();
    await user.click(await screen.findByRole('button', { name: 'criteria.execution: common.starButton:5' }));
    await user.click(screen.getByRole('button', { name: 'form.submit' }));
    const failure = await screen.findByRole('alertdialog');
    expect(failure).toHaveTextContent('Class is closed');
    await user.click(within(failure).getByRole('button'));

    await user.click(screen.getByRole('button', { name: 'form.submit' }));
    await waitFor(() => expect(screen.getByRole('alertdialog')).toHaveTextContent('rate.thanks'));
    expect(ratings.rateClassMaterial).toHaveBeenLastCalledWith(7, 3, [{ type: 'execution', score: 5 }]);
  });
});
