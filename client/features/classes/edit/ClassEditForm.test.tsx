import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useToastStore } from '@/components/ui/toast/toastStore';
import type { ClassRecord } from '../types';
import { ClassEditForm } from './ClassEditForm';

const api = vi.hoisted(() => ({ updateClass: vi.fn() }));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string, options?: { min?: number }) => (options?.min ? `${key}:${options.min}` : key) }),
}));
vi.mock('../api', () => ({ classesApi: { updateClass: api.updateClass } }));
vi.mock('@/features/members/queries', () => ({ useAcademyUsersCall: () => ({ data: { data: [] } }) }));
vi.mock('@/features/academies/queries', () => ({ useAcademyAddresses: () => ({ data: [] }) }));

const MOVED: ClassRecord = {
  id: 5,
  title: 'Fundamentals',
  description: 'Closed guard basics',
  status: 'moved',
  original_date: '2026-03-10T18:00:00.000Z',
  actual_date: '2026-03-12T18:00:00.000Z',
  professor: { id: 9, firstName: 'Sophie', lastName: 'Girard' },
  address_id: null,
  required_materials: ['Gi'],
};

function open(k: ClassRecord) {
  const onSaved = vi.fn();
  const client = new QueryClient({ defaultOptions: { queries: { retry: false }, mutations: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <ClassEditForm k={k} academyId={1} onSaved={onSaved} />
    </QueryClientProvider>,
  );
  return onSaved;
}

const save = () => userEvent.click(screen.getByRole('button', { name: 'common:buttons.save' }));

describe('ClassEditForm', () => {
  beforeEach(() => api.updateClass.mockReset());

  it('refuses a two-letter title on the spot, then saves the texts and the gear without touching the date', async () => {
    api.updateClass.mockResolvedValue(MOVED);
    const onSaved = open(MOVED);
    const title = screen.getByLabelText('classEdit.title');
    await userEvent.clear(title);
    await userEvent.type(title, 'BJ');
    await save();
    expect(screen.getByText('classEdit.errors.titleTooShort:3')).toBeInTheDocument();
    expect(api.updateClass).not.toHaveBeenCalled();

    await userEvent.type(title, 'J kids');
    await userEvent.type(screen.getByPlaceholderText('classEdit.newMaterialPlaceholder'), 'Mouth guard{Enter}');
    await save();
    await waitFor(() => expect(onSaved).toHaveBeenCalled());
    expect(api.updateClass).toHaveBeenCalledWith(5, {
      title: 'BJJ kids',
      description: 'Closed guard basics',
      professor_id: 9,
      address_id: null,
      required_materials: ['Gi', 'Mouth guard'],
    });
    expect(useToastStore.getState().toasts.at(-1)).toMatchObject({ type: 'success', message: 'classEdit.updated' });
  });

  it('puts a moved class back on its scheduled minute with the status alone, and shows the server refusal', async () => {
    api.updateClass.mockRejectedValueOnce(new Error('Class is canceled'));
    const onSaved = open(MOVED);
    expect(screen.queryByText('classEdit.notifyStudents')).toBeNull();
    await userEvent.click(screen.getByRole('button', { name: 'classEdit.resetDate' }));
    expect(screen.getByText('classEdit.notifyStudents')).toBeInTheDocument();
    await save();
    await waitFor(() => expect(api.updateClass).toHaveBeenCalled());
    expect(api.updateClass).toHaveBeenCalledTimes(1);
    const sent = api.updateClass.mock.calls[0][1];
    expect(sent).toMatchObject({ status: 'normal' });
    expect(sent).not.toHaveProperty('actual_date');
    expect(useToastStore.getState().toasts.at(-1)).toMatchObject({ type: 'error', message: 'Class is canceled' });
    expect(onSaved).not.toHaveBeenCalled();
  });
});
