import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { AlertHost } from '@/components/ui/alert/AlertHost';
import { useAlertStore } from '@/components/ui/alert/alertStore';
import { useToastStore } from '@/components/ui/toast/toastStore';
import type { ClassRecord } from '@/features/classes/types';
import { track } from '@/services/analytics';
import { ApiError } from '@/services/http/apiError';
import { AttendanceModalScreen } from './AttendanceModalScreen';

const classes = vi.hoisted(() => ({ getClassById: vi.fn() }));
const attendance = vi.hoisted(() => ({ bulkMarkAttendance: vi.fn() }));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string, values?: { name?: string }) => (values?.name ? `${key} ${values.name}` : key) }),
}));
vi.mock('@/features/classes/api', () => ({ classesApi: classes }));
vi.mock('../api', () => ({ attendanceApi: attendance }));
vi.mock('@/services/analytics', async (original) => ({
  ...(await original<typeof import('@/services/analytics')>()),
  track: vi.fn(),
}));

function Where() {
  return <p data-testid="where">{useLocation().pathname}</p>;
}

function open(address = '/attendance-modal?classId=10&academyId=1') {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const refreshed = vi.spyOn(client, 'invalidateQueries');
  render(
    <QueryClientProvider client={client}>
      <ThemeProvider>
        <MemoryRouter initialEntries={['/course-modal', address]} initialIndex={1}>
          <Routes>
            <Route path="/attendance-modal" element={<AttendanceModalScreen />} />
            <Route path="*" element={<Where />} />
          </Routes>
        </MemoryRouter>
        <AlertHost />
      </ThemeProvider>
    </QueryClientProvider>,
  );
  return { refreshed: () => refreshed.mock.calls.map(([filters]) => filters?.queryKey) };
}

const k: ClassRecord = {
  id: 10,
  academy_id: 1,
  title: 'Jiu-jitsu adultes',
  students: [
    { id: 31, firstName: 'Zoé', lastName: 'Martin' },
    { id: 30, firstName: 'Adrián', lastName: 'Rodríguez' },
    { id: 32, firstName: 'Lucas', lastName: 'Bernard' },
  ],
  student_classes: [
    { student: { id: 30 }, status: 'booked' },
    { student: { id: 31 }, status: 'absent' },
    { student: { id: 32 }, status: 'trial' },
  ],
};

const user = userEvent.setup();
const row = (name: string) => screen.findByRole('group', { name: `marking.statusGroup ${name}` });

beforeEach(() => {
  vi.clearAllMocks();
  useAlertStore.getState().dismiss();
  useToastStore.getState().clear();
});

describe('AttendanceModalScreen', { timeout: 30_000 }, () => {
  it('marks everyone present, then one late, saves it all in one call and closes', async () => {
    classes.getClassById.mockResolvedValue(k);
    attendance.bulkMarkAttendance.mockResolvedValue({ updated: 3, ignored: 0 });
    open();
    const names = (await screen.findAllByRole('group')).map((g) => g.getAttribute('aria-label'));
    expect(names).toEqual(['marking.statusGroup Adrián Rodríguez', 'marking.statusGroup Lucas Bernard', 'marking.statusGroup Zoé Martin']);

    await user.click(screen.getByRole('button', { name: 'marking.allPresent' }));
    await user.click(within(await screen.findByRole('alertdialog', { name: 'marking.allPresentTitle' })).getByRole('button', { name: 'common:buttons.confirm' }));
    await user.click(within(await row('Lucas Bernard')).getByRole('button', { name: 'marking.badge.late' }));
    expect(within(await row('Lucas Bernard')).getByRole('button', { name: 'marking.badge.late' })).toHaveAttribute('aria-pressed', 'true');
    await user.click(screen.getByRole('button', { name: 'marking.save' }));

    expect(attendance.bulkMarkAttendance).toHaveBeenCalledWith(10, {
      attendance: expect.arrayContaining([
        { studentId: 30, status: 'attended' },
        { studentId: 31, status: 'attended' },
        { studentId: 32, status: 'late' },
      ]),
    });
    await vi.waitFor(() => expect(track).toHaveBeenCalledWith('class_attendance_marked', { class_id: 10, present_count: 3, absent_count: 0 }));
    expect(useToastStore.getState().toasts).toEqual([expect.objectContaining({ type: 'success', message: 'marking.saved' })]);
    expect(await screen.findByTestId('where', {}, { timeout: 3000 })).toHaveTextContent('/course-modal');
  });

  it('sends unmarked students back with their enrolment status, and refreshes the class and tasks after a refusal', async () => {
    classes.getClassById.mockResolvedValue(k);
    attendance.bulkMarkAttendance.mockRejectedValue(new ApiError('This class is canceled.', 409, { code: 'class_canceled' }));
    const { refreshed } = open();
    await user.click(within(await row('Adrián Rodríguez')).getByRole('button', { name: 'marking.badge.excused' }));
    await user.click(screen.getByRole('button', { name: 'marking.save' }));

    expect(attendance.bulkMarkAttendance).toHaveBeenCalledWith(10, {
      attendance: expect.arrayContaining([
        { studentId: 30, status: 'excused' },
        { studentId: 31, status: 'absent' },
        { studentId: 32, status: 'trial' },
      ]),
    });
    await vi.waitFor(() =>
      expect(useToastStore.getState().toasts).toEqual([
        expect.objectContaining({ type: 'error', title: 'marking.saveFailed', message: 'This class is canceled.' }),
      ]),
    );
    await vi.waitFor(() => expect(refreshed()).toEqual(expect.arrayContaining([['class', 10], ['classes', 1, 10], ['tasks']])));
    expect(screen.queryByTestId('where')).toBeNull();
    expect(track).not.toHaveBeenCalled();
  });

  it.each([
    ['a class without students', () => classes.getClassById.mockResolvedValue({ ...k, students: [], student_classes: [] }), 'marking.noStudents'],
    ['a class that cannot be read', () => classes.getClassById.mockRejectedValue(new ApiError('Not found', 404)), 'marking.loadFailed'],
  ])('says so for %s', async (_name, arrange, text) => {
    arrange();
    open();
    expect(await screen.findByRole('alert')).toHaveTextContent(text);
    expect(screen.queryByRole('button', { name: 'marking.save' })).toBeNull();
  });
});
