import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import i18n from '@/lib/i18n';
import { useAssistantSelectorStore } from '@/stores/assistantSelectorStore';
import { AssistantPickerScreen } from './AssistantPickerScreen';

const members = [
  { id: 1, firstName: 'Paulo', lastName: 'Prof', email: 'paulo@dojo.test' },
  { id: 2, firstName: 'Ana', lastName: 'Souza', email: 'ana@dojo.test' },
  { id: 3, firstName: 'Bia', lastName: 'Lima', email: 'bia@dojo.test' },
];
const calls: string[] = [];
const remove = vi.fn(async (id: number) => void calls.push(`remove ${id}`));
const add = vi.fn(async (ids: number[]) => void calls.push(`add ${ids.join(',')}`));

vi.mock('@/features/members/queries', () => ({
  useAcademyUsersCall: () => ({ data: { data: members }, isError: false, refetch: vi.fn() }),
}));
vi.mock('../queries', () => ({
  useAssistantProfessors: (classId: number | null) => ({
    data: classId ? { assistants: [{ userId: 2, id: 2 }], total: 1 } : undefined,
  }),
  useAssistantChanges: () => ({ add: { mutateAsync: add }, remove: { mutateAsync: remove } }),
}));
vi.mock('@/services/analytics', () => ({ AnalyticsEvents: { ASSISTANT_ADDED: 'assistant_added' }, track: vi.fn() }));

function open(search: string) {
  render(
    <ThemeProvider>
      <MemoryRouter initialEntries={[`/add-assistant?${search}`]}>
        <AssistantPickerScreen />
      </MemoryRouter>
    </ThemeProvider>,
  );
}
const box = (name: RegExp) => screen.getByRole('checkbox', { name });

describe('AssistantPickerScreen', () => {
  beforeAll(() => i18n.changeLanguage('en'));
  afterAll(() => i18n.changeLanguage('fr'));
  beforeEach(() => {
    calls.length = 0;
    vi.clearAllMocks();
  });

  it('without a class, hands the chosen ids back and saves nothing', () => {
    const onSelect = vi.fn();
    useAssistantSelectorStore.setState({ onSelect });
    open('existingAssistantIds=2&professorId=1');
    expect(screen.queryByRole('checkbox', { name: /Paulo Prof/ })).toBeNull();
    expect(box(/Ana Souza/)).toBeChecked();
    expect(screen.getByRole('button', { name: 'No changes' })).toBeDisabled();
    fireEvent.click(box(/Ana Souza/));
    fireEvent.click(box(/Bia Lima/));
    fireEvent.click(screen.getByRole('button', { name: 'Save (+1, -1)' }));
    expect(onSelect).toHaveBeenCalledWith([3]);
    expect(calls).toEqual([]);
  });

  it('for a class, removes the dropped ones first, then adds the new ones in one call', async () => {
    open('classId=5&academyId=1&existingAssistantIds=2&professorId=1');
    fireEvent.click(box(/Ana Souza/));
    fireEvent.click(box(/Bia Lima/));
    fireEvent.click(screen.getByRole('button', { name: 'Save (+1, -1)' }));
    await waitFor(() => expect(calls).toEqual(['remove 2', 'add 3']));
  });
});
