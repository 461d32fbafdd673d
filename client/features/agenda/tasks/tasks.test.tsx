import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { AlertHost } from '@/components/ui/alert/AlertHost';
import { useAlertStore } from '@/components/ui/alert/alertStore';
import i18n from '@/lib/i18n';
import { useProfileStore } from '@/stores/profileStore';
import type { Task } from '../types';
import { parseDeeplink } from './deeplink';
import { taskClassDate } from './taskDate';
import { TodoListView } from './TodoListView';

const api = vi.hoisted(() => ({ getTasks: vi.fn(), dismissTask: vi.fn() }));
vi.mock('./api', () => ({ tasksApi: api }));

describe('parseDeeplink', () => {
  it.each([
    ['/attendance-modal?classId=12&academyId=3', '/attendance-modal', { classId: '12', academyId: '3' }],
    ['/rate-material', '/rate-material', {}],
    ['/x?a=1&=2&b=&c&d=4', '/x', { a: '1', d: '4' }],
    ['/x?name=Jo%C3%A3o%20Silva', '/x', { name: 'João Silva' }],
    ['/x?bad=%E0%A4%A', '/x', { bad: '%E0%A4%A' }],
  ])('%s', (link, route, params) => {
    expect(parseDeeplink(link)).toEqual({ route, params });
  });
});

describe('taskClassDate', () => {
  // 15 December 2026, 22:30 in Paris: the next day starts in 90 minutes.
  const now = new Date('2026-12-15T21:30:00Z');
  it.each([
    ['2026-12-15T17:30:00Z', 'today', '18:30'],
    ['2026-12-15T23:15:00Z', 'tomorrow', '00:15'],
    ['2026-12-18T09:00:00Z', 'other', '10:00'],
  ])('%s reads %s at %s on the academy clock', (iso, kind, time) => {
    expect(taskClassDate(iso, now, 'Europe/Paris')).toMatchObject({ kind, time });
  });

  it('writes other days in French', () => {
    expect(taskClassDate('2026-12-18T09:00:00Z', now, 'Europe/Paris')?.date).toBe('vendredi 18 déc.');
    expect(taskClassDate('not a date', now, 'Europe/Paris')).toBeNull();
  });
});

const task = (over: Partial<Task>): Task => ({
  id: 'mark_attendance:812',
  task_type: 'mark_attendance',
  title: 'Mark attendance',
  description: 'No-gi',
  metadata: {},
  deeplink: '/attendance-modal?classId=812&academyId=1',
  ...over,
});

function Where() {
  const { pathname, search } = useLocation();
  return <p data-testid="where">{pathname + search}</p>;
}

function drawList(role = 'Student') {
  useProfileStore.setState({
    user: { id: 21, user_roles: [{ academy_id: 1, role, status: 'validated' }] } as never,
    activeAcademyId: 1,
  });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false }, mutations: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <MemoryRouter initialEntries={['/']}>
        <Routes>
          <Route path="/" element={<TodoListView />} />
          <Route path="*" element={<Where />} />
        </Routes>
      </MemoryRouter>
      <AlertHost />
    </QueryClientProvider>,
  );
}

describe('TodoListView', () => {
  beforeAll(() => i18n.changeLanguage('en'));
  afterAll(() => i18n.changeLanguage('fr'));
  beforeEach(() => {
    vi.clearAllMocks();
    useAlertStore.setState({ current: null });
  });

  it('lists the tasks in server order with their type labels, and opens a task at its link', async () => {
    api.getTasks.mockResolvedValue({
      tasks: [
        task({ id: 'rate_material:3', task_type: 'rate_material', title: 'Rate armbar' }),
        task({ metadata: { class_id: 812, class_date: new Date().toISOString() } }),
        task({ id: 'x:1', task_type: 'mystery', title: 'Other' }),
      ],
      count: 3,
    });
    drawList();
    const cards = await screen.findAllByTestId('task-card');
    expect(cards.map((c) => c.dataset.type)).toEqual(['rate_material', 'mark_attendance', 'other']);
    expect(cards.map((c) => c.textContent)).toEqual([
      expect.stringContaining('Rate'),
      expect.stringMatching(/Attendance.*Today at \d\d:\d\d/),
      expect.stringContaining('Task'),
    ]);
    expect(api.getTasks).toHaveBeenCalledWith(1);
    await userEvent.click(within(cards[1]).getByText('Mark attendance'));
    expect(screen.getByTestId('where')).toHaveTextContent('/attendance-modal?classId=812&academyId=1');
  });

  it('asks again for the list after a dismissal, even one that failed', async () => {
    api.getTasks.mockResolvedValue({ tasks: [task({})], count: 1 });
    api.dismissTask.mockRejectedValue(new Error('offline'));
    drawList();
    await userEvent.click(await screen.findByRole('button', { name: 'Dismiss' }));
    const dialog = await screen.findByRole('alertdialog', { name: 'Dismiss task' });
    expect(dialog).toHaveTextContent('Do you want to remove this task from your list?');
    await userEvent.click(within(dialog).getByRole('button', { name: 'Dismiss' }));
    expect(api.dismissTask).toHaveBeenCalledWith('mark_attendance:812');
    await vi.waitFor(() => expect(api.getTasks).toHaveBeenCalledTimes(2));
  });

  it.each([
    ['Professor', 'Attendance to mark will appear here.'],
    ['Student', 'Materials to rate will appear here.'],
  ])('tells a %s what the empty list will hold', async (role, hint) => {
    api.getTasks.mockResolvedValue({ tasks: [], count: 0 });
    drawList(role);
    expect(await screen.findByText('No pending tasks')).toBeInTheDocument();
    expect(screen.getByText(hint)).toBeInTheDocument();
  });
});
