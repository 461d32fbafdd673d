import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { MaterialRatingsSection } from './MaterialRatingsSection';

const api = vi.hoisted(() => ({
  getMaterialRatingOverview: vi.fn(),
  getMaterialClassesList: vi.fn(),
  getMaterialStudentsList: vi.fn(),
  getMaterialClassStudents: vi.fn(),
  getMaterialStudentClasses: vi.fn(),
}));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string, o?: { count?: number }) => (o?.count ? `${key}:${o.count}` : key), i18n: { language: 'fr' } }),
}));
vi.mock('../api', () => ({ materialRatingsApi: api }));

function open() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <ThemeProvider>
        <MaterialRatingsSection academyId={1} materialId={3} />
      </ThemeProvider>
    </QueryClientProvider>,
  );
}

describe('MaterialRatingsSection', { timeout: 30_000 }, () => {
  it('shows the first pages, flags students below the threshold and loads a row on expansion', async () => {
    api.getMaterialRatingOverview.mockResolvedValue({ average: null, rating_count: 4, per_type: [{ type: 'relevance', average: 3.5 }] });
    api.getMaterialClassesList.mockResolvedValue([{ class_id: 7, title: 'Leg locks', original_date: '2025-03-04T18:00:00Z', average: 3.5, rating_count: 2 }]);
    api.getMaterialStudentsList.mockResolvedValue([
      { user_id: 1, first_name: 'Ana', last_name: 'Lima', average: 2.5, rating_count: 2 },
      { user_id: 2, first_name: 'Bo', last_name: null, average: 2.49, rating_count: 1 },
      { user_id: 3, first_name: 'Cy', last_name: 'Ng', average: 4.8, rating_count: 5 },
    ]);
    api.getMaterialClassStudents.mockResolvedValue([
      { user_id: 1, first_name: 'Ana', last_name: 'Lima', rating_type: 'relevance', score: 4 },
      { user_id: 1, first_name: 'Ana', last_name: 'Lima', rating_type: 'difficulty', score: 3 },
    ]);
    open();

    expect(await screen.findByText('section.notEnoughData')).toBeInTheDocument();
    expect(api.getMaterialClassesList).toHaveBeenCalledWith(1, 3, 1, 20);
    expect(api.getMaterialStudentsList).toHaveBeenCalledWith(1, 3, 1, 20);
    expect(await within(screen.getByTestId('rating-overview')).findByText('-')).toBeInTheDocument();
    expect(screen.getByTestId('band-3.5-4')).toHaveAttribute('data-count', '1');

    const user = userEvent.setup();
    await user.click(await screen.findByRole('button', { name: /Leg locks/ }));
    expect(await screen.findByText('section.classStudents:1')).toBeInTheDocument();
    expect(api.getMaterialClassStudents).toHaveBeenCalledWith(1, 3, 7);
    expect(screen.getByText('4.0')).toBeInTheDocument();
    expect(screen.getByText('criteria.difficulty')).toBeInTheDocument();

    await user.click(screen.getByRole('tab', { name: /section.studentsTab/ }));
    const attention = await screen.findByTestId('attention-block');
    expect(within(attention).getByText('Bo')).toBeInTheDocument();
    expect(within(attention).queryByText('Ana Lima')).toBeNull();
    const order = within(screen.getByTestId('students-list')).getAllByRole('button').map((b) => b.textContent);
    expect(order.map((text) => text?.match(/Ana Lima|Bo|Cy Ng/)?.[0])).toEqual(['Bo', 'Cy Ng', 'Ana Lima']);
  });
});
