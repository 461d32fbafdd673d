import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { AlertHost } from '@/components/ui/alert/AlertHost';
import { useAlertStore } from '@/components/ui/alert/alertStore';
import { useToastStore } from '@/components/ui/toast/toastStore';
import { track } from '@/services/analytics';
import { ApiError } from '@/services/http/apiError';
import { useProfileStore } from '@/stores/profileStore';
import type { ClassRecord } from '../types';
import { CourseModalScreen } from './CourseModalScreen';

const api = vi.hoisted(() => ({
  getClassById: vi.fn(),
  createClassFromRecurrence: vi.fn(),
  joinClass: vi.fn(),
  getAssistantProfessors: vi.fn(),
}));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string) => key }),
}));
vi.mock('../api', () => ({ classesApi: api }));
vi.mock('@/services/analytics', async (original) => ({
  ...(await original<typeof import('@/services/analytics')>()),
  track: vi.fn(),
}));

function Where() {
  return <p data-testid="where">{useLocation().pathname}</p>;
}

function open(address: string) {
  useProfileStore.setState({
    user: { id: 21, user_roles: [{ academy_id: 1, role: 'Student', status: 'validated' }] } as never,
    activeAcademyId: 1,
  });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <ThemeProvider>
        <MemoryRouter initialEntries={['/home', address]} initialIndex={1}>
          <Routes>
            <Route path="/course-modal" element={<CourseModalScreen />} />
            <Route path="*" element={<Where />} />
          </Routes>
        </MemoryRouter>
        <AlertHost />
      </ThemeProvider>
    </QueryClientProvider>,
  );
}

const tomorrow = new Date(Date.now() + 24 * 3600_000).toISOString();
const coming: ClassRecord = {
  id: 10,
  academy_id: 1,
  title: 'Jiu-jitsu adultes',
  status: 'normal',
  original_date: tomorrow,
  duration_min: 90,
  professor_id: 3,
  professor: { id: 3, firstName: 'Sophie', lastName: 'Girard' },
  students: [{ id: 30, firstName: 'Adrián', lastName: 'Rodríguez' }],
  max_capacity: 24,
  is_enrolled: false,
};

const user = userEvent.setup();
const dialog = (title: string) => screen.findByRole('alertdialog', { name: title });

async function join() {
  await user.click(await screen.findByRole('button', { name: 'classScreen.main.join' }));
  await user.click(within(await dialog('classScreen.join.confirmTitle')).getByRole('button', { name: 'classScreen.join.confirmButton' }));
}

beforeEach(() => {
  vi.clearAllMocks();
  useAlertStore.getState().dismiss();
  useToastStore.getState().clear();
  api.getAssistantProfessors.mockResolvedValue({ assistants: [], total: 0 });
});

describe('CourseModalScreen', { timeout: 30_000 }, () => {
  it('says the class information is missing when the address names neither a class nor an occurrence', async () => {
    open('/course-modal?academyId=1');
    expect(await screen.findByRole('heading', { name: 'classScreen.invalidTitle' })).toBeInTheDocument();
    expect(api.getClassById).not.toHaveBeenCalled();
  });

  it('shows the server\'s reason when the class cannot be read', async () => {
    api.getClassById.mockRejectedValue(new ApiError('Class not found.', 404));
    open('/course-modal?id=99&academyId=1');
    expect(await screen.findByRole('heading', { name: 'classScreen.notFoundTitle' })).toBeInTheDocument();
    expect(screen.getByText('Class not found.')).toBeInTheDocument();
  });

  it('stores an occurrence once and then shows the stored class', async () => {
    const date = tomorrow;
    api.createClassFromRecurrence.mockResolvedValue({ ...coming, id: 42, recurrence_rule_id: 7 });
    api.getClassById.mockResolvedValue({ ...coming, id: 42, recurrence_rule_id: 7 });
    open(`/course-modal?recurrenceRuleId=7&academyId=1&date=${encodeURIComponent(date)}`);
    expect(await screen.findByRole('heading', { level: 2, name: 'Jiu-jitsu adultes' })).toBeInTheDocument();
    expect(api.createClassFromRecurrence).toHaveBeenCalledTimes(1);
    expect(api.createClassFromRecurrence).toHaveBeenCalledWith(1, 7, date);
    await vi.waitFor(() => expect(track).toHaveBeenCalledWith('class_viewed', { class_id: 42, recurrence_rule_id: 7 }));
  });

  it('closes with the server\'s message when the occurrence cannot be stored', async () => {
    api.createClassFromRecurrence.mockRejectedValue(new ApiError('Not found', 404));
    open(`/course-modal?recurrenceRuleId=7&academyId=1&date=${encodeURIComponent(tomorrow)}`);
    const alert = await dialog('classScreen.createFailed');
    expect(alert).toHaveTextContent('Not found');
    await user.click(within(alert).getByRole('button'));
    expect(await screen.findByTestId('where')).toHaveTextContent('/home');
  });

  it('enrols a student after his confirmation, reports it, and counts the view once', async () => {
    api.getClassById.mockResolvedValue(coming);
    api.joinClass.mockResolvedValue(undefined);
    open('/course-modal?id=10&academyId=1');
    await join();
    expect(api.joinClass).toHaveBeenCalledWith(10);
    await vi.waitFor(() => expect(track).toHaveBeenCalledWith('class_joined', { class_id: 10, recurrence_rule_id: null }));
    expect(useToastStore.getState().toasts).toEqual([expect.objectContaining({ type: 'success', message: 'classScreen.join.done' })]);
    expect(vi.mocked(track).mock.calls.filter(([event]) => event === 'class_viewed')).toHaveLength(1);
  });

  it('offers the subscriptions when the server asks for one', async () => {
    api.getClassById.mockResolvedValue(coming);
    api.joinClass.mockRejectedValue(new ApiError('Subscription needed', 403, { code: 'subscription_required' }));
    open('/course-modal?id=10&academyId=1');
    await join();
    const alert = await dialog('classScreen.join.subscriptionTitle');
    await user.click(within(alert).getByRole('button', { name: 'classScreen.join.viewSubscriptions' }));
    expect(await screen.findByTestId('where')).toHaveTextContent('/products');
  });

  it('shows the server\'s refusal of a full class', async () => {
    api.getClassById.mockResolvedValue(coming);
    api.joinClass.mockRejectedValue(new ApiError('This class is full.', 409, { code: 'class_full' }));
    open('/course-modal?id=10&academyId=1');
    await join();
    await vi.waitFor(() =>
      expect(useToastStore.getState().toasts).toEqual([
        expect.objectContaining({ type: 'error', title: 'classScreen.join.failed', message: 'This class is full.' }),
      ]),
    );
    expect(track).not.toHaveBeenCalledWith('class_joined', expect.anything());
  });
});
