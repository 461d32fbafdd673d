import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter } from 'react-router';
import { AlertHost } from '@/components/ui/alert/AlertHost';
import { useAlertStore } from '@/components/ui/alert/alertStore';
import { useToastStore } from '@/components/ui/toast/toastStore';
import i18n from '@/lib/i18n';
import type { Occurrence } from '@/features/recurrence/types';
import { useDesignStore, type ClassItemDesign } from '@/stores/designStore';
import { useProfileStore } from '@/stores/profileStore';
import type { AgendaClass } from '../types';
import { ClassItem } from './ClassItem';

const api = vi.hoisted(() => ({ createClassFromRecurrence: vi.fn(), joinClass: vi.fn() }));
vi.mock('@/features/classes/api', () => ({ classesApi: api }));

const ME = 21;
const hour = 3600_000;
const inHours = (h: number) => new Date(Date.now() + h * hour).toISOString();

const stored = (over: Partial<AgendaClass> = {}): AgendaClass => ({
  id: 40,
  academy_id: 1,
  title: 'No-gi',
  status: 'normal',
  original_date: inHours(24),
  duration_min: 60,
  professor_id: 3,
  professor: { id: 3, firstName: 'Sophie', lastName: 'Girard' },
  assistants: [{ id: 7 }, { id: 8 }],
  participants_count: 4,
  max_capacity: 10,
  difficulty: 'beginner',
  is_enrolled: false,
  isJoined: true,
  ...over,
});

const occurrence: Occurrence = {
  occurrenceKey: '5_2026-12-17',
  recurrence_rule_id: 5,
  title: '',
  start_date: inHours(30),
  end_date: inHours(31.5),
  duration_min: 90,
  academy_id: 1,
  isJoined: false,
  recurrence_rule: { id: 5, frequency: 'weekly', interval: 1, start_date: inHours(-500), max_capacity: 20 },
};

function draw(event: AgendaClass | Occurrence, design: ClassItemDesign = 'classic') {
  useDesignStore.setState({ classItemDesign: design });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false }, mutations: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <MemoryRouter>
        <ClassItem event={event} academyId={1} />
      </MemoryRouter>
      <AlertHost />
    </QueryClientProvider>,
  );
  return screen.getByTestId('class-item');
}

beforeAll(() => i18n.changeLanguage('en'));
afterAll(() => i18n.changeLanguage('fr'));
beforeEach(() => {
  useProfileStore.setState({ user: { id: ME } as never, activeAcademyId: 1 });
  useAlertStore.setState({ current: null });
  useToastStore.setState({ toasts: [] } as never);
  vi.clearAllMocks();
});

describe('ClassItem', () => {
  it.each<{ name: string; event: AgendaClass | Occurrence; stripe: string; tag: string | null; mark: string | null; text: string[] }>([
    { name: 'canceled', event: stored({ status: 'canceled' }), stripe: 'error', tag: 'Canceled', mark: null, text: ['No-gi'] },
    {
      name: 'enrolled',
      event: stored({ is_enrolled: true, enrollment_status: 'booked' }),
      stripe: 'success',
      tag: null,
      mark: 'Enrolled',
      text: ['Sophie Girard', '+2 assistants', '4/10', 'Beginner'],
    },
    { name: 'full', event: stored({ participants_count: 10 }), stripe: 'warning', tag: 'Full', mark: null, text: ['10/10'] },
    { name: 'professor', event: stored({ professor_id: ME, professor: { id: ME, firstName: 'Me' } }), stripe: 'success', tag: null, mark: 'Instructor', text: [] },
    {
      name: 'to rate',
      event: stored({ original_date: inHours(-30), is_enrolled: true, enrollment_status: 'attended', need_rating: true }),
      stripe: 'success',
      tag: 'Completed',
      mark: 'To rate',
      text: [],
    },
    { name: 'moved', event: stored({ status: 'moved', actual_date: inHours(26) }), stripe: 'warning', tag: null, mark: null, text: ['Schedule change'] },
    { name: 'occurrence', event: occurrence, stripe: 'primary', tag: null, mark: null, text: ['Class #new', 'Prof unassigned', '0/20'] },
  ])('$name', ({ event, stripe, tag, mark, text }) => {
    const card = draw(event);
    expect(card).toHaveAttribute('data-stripe', stripe);
    if (tag) expect(within(card).getByTestId('class-item-tag')).toHaveTextContent(tag);
    else expect(within(card).queryByTestId('class-item-tag')).toBeNull();
    if (mark) expect(within(card).getByTestId('class-item-mark')).toHaveTextContent(mark);
    else expect(within(card).queryByTestId('class-item-mark')).toBeNull();
    // Only a class the user may still join offers the button.
    expect(within(card).queryByTestId('class-item-join') !== null).toBe(card.dataset.state === 'can_enroll');
    for (const t of text) expect(card).toHaveTextContent(t);
  });

  it('draws the compact design with icons in place of text badges', () => {
    const card = draw(stored({ is_enrolled: true, enrollment_status: 'booked' }), 'compact');
    const mark = within(card).getByTestId('class-item-mark');
    expect(mark).not.toHaveTextContent('Enrolled');
    expect(within(mark).getByLabelText('Enrolled')).toBeInTheDocument();
  });

  it('opens a stored class by id and an occurrence with what storing it needs', () => {
    draw(stored());
    expect(screen.getByRole('link').getAttribute('href')).toBe('/course-modal?id=40&academyId=1');
    cleanup();
    draw(occurrence);
    const params = new URL(screen.getByRole('link').getAttribute('href')!, 'http://x').searchParams;
    expect(Object.fromEntries(params)).toMatchObject({
      recurrenceRuleId: '5',
      academyId: '1',
      date: occurrence.start_date,
      start_date: occurrence.start_date,
      end_date: occurrence.end_date,
      duration_min: '90',
    });
  });

  it('stores an occurrence before joining the class it becomes', async () => {
    api.createClassFromRecurrence.mockResolvedValue({ id: 77 });
    api.joinClass.mockResolvedValue(undefined);
    draw(occurrence);
    await userEvent.click(screen.getByTestId('class-item-join'));
    const dialog = await screen.findByRole('alertdialog', { name: 'Join class' });
    await userEvent.click(within(dialog).getByRole('button', { name: 'Join' }));
    await vi.waitFor(() => expect(api.joinClass).toHaveBeenCalledWith(77));
    expect(api.createClassFromRecurrence).toHaveBeenCalledWith(1, 5, occurrence.start_date);
  });

  it('does not join when the occurrence could not be stored', async () => {
    api.createClassFromRecurrence.mockRejectedValue(new Error('down'));
    draw(occurrence);
    await userEvent.click(screen.getByTestId('class-item-join'));
    await userEvent.click(within(await screen.findByRole('alertdialog', { name: 'Join class' })).getByRole('button', { name: 'Join' }));
    await vi.waitFor(() => expect(useToastStore.getState().toasts.map((t) => t.title)).toContain('Unable to create the class'));
    expect(api.joinClass).not.toHaveBeenCalled();
  });
});
