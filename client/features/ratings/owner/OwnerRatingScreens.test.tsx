import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { useProfileStore } from '@/stores/profileStore';
import { OwnerClassRatingsScreen } from './OwnerClassRatingsScreen';
import { OwnerRatingsScreen } from './OwnerRatingsScreen';
import { OwnerStudentRatingsScreen } from './OwnerStudentRatingsScreen';

const ratings = vi.hoisted(() => ({ getClassRatingAverage: vi.fn(), getClassStudentsSummary: vi.fn(), getStudentRatings: vi.fn() }));
const classes = vi.hoisted(() => ({ getClassById: vi.fn(), getClassesByAcademy: vi.fn() }));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({
    t: (key: string, o?: Record<string, unknown>) => (o && 'count' in o ? `${key}:${String(o.count)}` : o && 'id' in o ? `${key}:${String(o.id)}` : key),
    i18n: { language: 'fr' },
  }),
}));
vi.mock('../api', () => ({ classRatingsApi: ratings }));
vi.mock('@/features/classes/api', () => ({ classesApi: classes }));

function open(path: string) {
  useProfileStore.setState({ activeAcademyId: 1 });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <ThemeProvider>
        <MemoryRouter initialEntries={[path]}>
          <Routes>
            <Route path="/owner/ratings" element={<OwnerRatingsScreen />} />
            <Route path="/owner/ratings/:classId" element={<OwnerClassRatingsScreen />} />
            <Route path="/owner/ratings/students/:studentId" element={<OwnerStudentRatingsScreen />} />
          </Routes>
        </MemoryRouter>
      </ThemeProvider>
    </QueryClientProvider>,
  );
}

beforeEach(() => vi.clearAllMocks());

describe('owner rating screens', { timeout: 30_000 }, () => {
  it('asks for rated classes 20 at a time and opens one', async () => {
    classes.getClassesByAcademy.mockResolvedValue([
      { id: 7, title: null, students: [{ id: 1 }, { id: 2 }], original_date: '2025-03-04T18:00:00Z', average_rating: 3.26 },
    ]);
    open('/owner/ratings');
    const row = await screen.findByRole('row', { name: /owner\.untitled/ });
    expect(classes.getClassesByAcademy).toHaveBeenCalledWith(1, { page: 1, per_page: 20, rated_filter: 'rated' });
    expect(within(row).getByText('2')).toBeInTheDocument();
    expect(within(row).getByText('3.3')).toBeInTheDocument();
    expect(screen.queryByTestId('list-end')).toBeNull();
    await userEvent.setup().click(row);
    await waitFor(() => expect(classes.getClassById).toHaveBeenCalledWith(1, 7));
  });

  it('shows each student of a class with the count-weighted average', async () => {
    classes.getClassById.mockResolvedValue({ id: 7, title: 'Leg locks', original_date: '2025-03-04T18:00:00Z' });
    ratings.getClassRatingAverage.mockResolvedValue({ average: 3, count: 3 });
    ratings.getClassStudentsSummary.mockResolvedValue([
      { student_id: 11, student_name: '', types: [{ count: 2, average: 4 }, { count: 1, average: 1 }] },
    ]);
    open('/owner/ratings/7');
    const student = await screen.findByRole('button', { name: /common\.student:11/ });
    expect(within(student).getByText('common.ratingCount:3')).toBeInTheDocument();
    expect(within(student).getByText('3.0')).toBeInTheDocument();
    await userEvent.setup().click(student);
    await waitFor(() => expect(ratings.getStudentRatings).toHaveBeenCalledWith(7, 11));
  });

  it('says so when a class has no ratings', async () => {
    classes.getClassById.mockResolvedValue({ id: 7, title: 'Leg locks' });
    ratings.getClassRatingAverage.mockResolvedValue({ average: 0, count: 0 });
    ratings.getClassStudentsSummary.mockResolvedValue([]);
    open('/owner/ratings/7');
    expect(await screen.findByText('owner.noClassRatings')).toBeInTheDocument();
  });

  it("lists a student's ratings by material", async () => {
    ratings.getClassStudentsSummary.mockResolvedValue([{ student_id: 11, student_name: 'Ana Lima', types: [] }]);
    ratings.getStudentRatings.mockResolvedValue([
      { material_id: 3, material_title: 'Kimura', rating_type: 'relevance', score: 5, comment: 'Great', created_at: '2025-03-04T18:00:00Z' },
      { material_id: 3, material_title: 'Kimura', rating_type: 'difficulty', score: 2, comment: null, created_at: '2025-03-04T18:00:00Z' },
      { material_id: 4, material_title: 'Armbar', rating_type: 'relevance', score: 2, comment: null, created_at: '2025-03-04T18:00:00Z' },
    ]);
    open('/owner/ratings/students/11?classId=7');
    expect(await screen.findByText('owner.byMaterial:2')).toBeInTheDocument();
    expect(screen.getByText('Ana Lima')).toBeInTheDocument();
    // Without criteria in the summary, the average is the mean of the raw scores.
    expect(within(screen.getByTestId('student-summary')).getByText('3.0')).toBeInTheDocument();
    expect(screen.getByText('owner.quoted')).toBeInTheDocument();
  });
});
