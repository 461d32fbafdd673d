import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { useToastStore } from '@/components/ui/toast/toastStore';
import i18n from '@/lib/i18n';
import { useAutoEnrollSelectStore } from '@/stores/autoEnrollSelectStore';
import { AutoEnrollSelectScreen } from './AutoEnrollSelectScreen';

const member = (id: number, firstName: string, status = 'validated') => ({
  id,
  firstName,
  lastName: 'Test',
  user_roles: [{ academy_id: 1, role: 'student', status }],
});
const members = [member(1, 'Ana'), member(2, 'Bruno'), member(3, 'Carla', 'owner_managed'), member(4, 'Davi')];
const calls: string[] = [];
let refuse: string | null = null;
const step = (sign: string) =>
  vi.fn(async (id: number) => {
    calls.push(`${sign}${id}`);
    if (`${sign}${id}` === refuse) throw new Error('refused');
  });
const add = step('+');
const remove = step('-');

vi.mock('@/features/members/queries', () => ({
  useAcademyUsersCall: () => ({ data: { data: members }, isError: false, refetch: vi.fn() }),
}));
vi.mock('../queries', () => ({
  useAutoEnrollStudents: () => ({ data: [{ id: 2, firstName: 'Bruno' }], isError: false, refetch: vi.fn() }),
  useAutoEnrollChanges: () => ({ add: { mutateAsync: add }, remove: { mutateAsync: remove } }),
}));

function open(search: string) {
  render(
    <ThemeProvider>
      <MemoryRouter initialEntries={['/owner/classes', `/auto-enroll-select?${search}`]} initialIndex={1}>
        <AutoEnrollSelectScreen />
      </MemoryRouter>
    </ThemeProvider>,
  );
}
const box = (name: string) => screen.getByRole('checkbox', { name: new RegExp(name) });
const counts = () => screen.getByTestId('auto-enroll-select-counts');

describe('choosing who a rule enrols automatically', () => {
  beforeAll(() => i18n.changeLanguage('en'));
  afterAll(() => i18n.changeLanguage('fr'));
  beforeEach(() => {
    calls.length = 0;
    refuse = null;
    useAutoEnrollSelectStore.setState({ ruleId: null, selected: null, returning: false, search: '' });
    useToastStore.getState().clear();
  });

  it('lists the current members first, then managed accounts, and stops at the capacity', () => {
    open('ruleId=9&academyId=1&maxCapacity=2');
    const names = screen.getAllByRole('checkbox').map((b) => b.closest('label')!.textContent);
    expect(names.map((n) => n!.split(' ')[0])).toEqual(['Bruno', 'Carla', 'Ana', 'Davi']);
    expect(counts()).toHaveTextContent('1 / 2 enrolled');

    fireEvent.click(box('Ana'));
    expect(counts()).toHaveTextContent('2 / 2 enrolled+1Capacity reached');
    expect(box('Davi')).toBeDisabled();
    expect(box('Bruno')).toBeEnabled();

    // Letting one go makes room again.
    fireEvent.click(box('Bruno'));
    expect(counts()).toHaveTextContent('1 / 2 enrolled+1-1');
    expect(box('Davi')).toBeEnabled();
  });

  it('removes, then adds, one member at a time, and reports both', async () => {
    open('ruleId=9&academyId=1');
    fireEvent.click(box('Bruno'));
    fireEvent.click(box('Davi'));
    fireEvent.click(box('Ana'));
    fireEvent.click(screen.getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(calls).toEqual(['-2', '+4', '+1']));
    await waitFor(() => expect(useToastStore.getState().toasts.map((t) => t.message)).toEqual(['2 added, 1 removed']));
  });

  it('stops at the first refusal and says so', async () => {
    refuse = '+4';
    open('ruleId=9&academyId=1');
    fireEvent.click(box('Davi'));
    fireEvent.click(box('Ana'));
    fireEvent.click(screen.getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(useToastStore.getState().toasts.map((t) => t.message)).toEqual(['Unable to save changes']));
    expect(calls).toEqual(['+4']);
  });
});
