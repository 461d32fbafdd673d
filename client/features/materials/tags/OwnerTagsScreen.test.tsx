import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { AlertHost } from '@/components/ui/alert/AlertHost';
import { useAlertStore } from '@/components/ui/alert/alertStore';
import { useProfileStore } from '@/stores/profileStore';
import { materialKeys } from '../keys';
import type { Tag } from '../types';
import { OwnerTagsScreen } from './OwnerTagsScreen';

const api = vi.hoisted(() => ({ getTags: vi.fn(), updateAcademyTag: vi.fn(), deleteAcademyTag: vi.fn() }));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string) => key, i18n: { language: 'fr' } }),
}));
vi.mock('../api', () => ({ materialsApi: api }));

const tag = (id: number, label: string, over: Partial<Tag> = {}): Tag => ({
  id,
  label,
  name: label.toLowerCase(),
  color: null,
  is_academy_tag: true,
  academy_id: 1,
  created_at: `2024-01-0${id}T00:00:00Z`,
  updated_at: `2024-01-0${id}T00:00:00Z`,
  ...over,
});

const TAGS = [
  tag(1, 'Garde', { display_order: 0 }),
  tag(2, 'Passage', { display_order: 1 }),
  tag(3, 'Soumission', { display_order: 2 }),
  tag(9, 'Système', { is_academy_tag: false, academy_id: null }),
];

function open() {
  useProfileStore.setState({
    user: { id: 4, academy_id: 1, user_roles: [{ academy_id: 1, role: 'Owner', status: 'validated' }] } as never,
    activeAcademyId: 1,
  });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false }, mutations: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <ThemeProvider>
        <MemoryRouter initialEntries={['/owner/tags']}>
          <Routes>
            <Route path="/owner/tags" element={<OwnerTagsScreen />} />
          </Routes>
        </MemoryRouter>
        <AlertHost />
      </ThemeProvider>
    </QueryClientProvider>,
  );
  return client;
}

/** Drags the first row below the last one. */
function dragFirstToLast() {
  fireEvent.dragStart(screen.getByTestId('reorder-1'));
  fireEvent.dragOver(screen.getByTestId('reorder-3'));
  fireEvent.drop(screen.getByTestId('reorder-3'));
}

const orderShown = () => screen.getAllByTestId(/^reorder-/).map((row) => row.dataset.testid);

beforeEach(() => {
  vi.clearAllMocks();
  useAlertStore.getState().dismiss();
  api.getTags.mockResolvedValue(TAGS);
});

describe('OwnerTagsScreen', { timeout: 30_000 }, () => {
  it('loads inactive tags too and keeps system tags out of the editable table', async () => {
    open();
    const table = await screen.findByRole('table', { name: 'tags.title' });
    expect(api.getTags).toHaveBeenCalledWith(1, true);
    expect(within(table).getByText('Garde')).toBeInTheDocument();
    expect(within(table).queryByText('Système')).toBeNull();
    expect(screen.getByText('Système')).toBeInTheDocument();
  });

  it('sends positions 0, 1 and 2 in the new order and leaves reorder mode', async () => {
    api.updateAcademyTag.mockImplementation((_academy: number, id: number, data: object) => Promise.resolve({ id, ...data }));
    open();
    const user = userEvent.setup();
    await screen.findByRole('table');
    await user.click(screen.getByRole('button', { name: 'tags.reorder' }));
    dragFirstToLast();
    expect(orderShown()).toEqual(['reorder-2', 'reorder-3', 'reorder-1']);
    await user.click(screen.getByRole('button', { name: 'tags.saveOrder' }));

    await waitFor(() => expect(api.updateAcademyTag).toHaveBeenCalledTimes(3));
    expect(api.updateAcademyTag.mock.calls).toEqual([
      [1, 2, { display_order: 0 }],
      [1, 3, { display_order: 1 }],
      [1, 1, { display_order: 2 }],
    ]);
    await waitFor(() => expect(screen.queryByRole('button', { name: 'tags.saveOrder' })).toBeNull());
    // Read again once every call has settled.
    await waitFor(() => expect(api.getTags).toHaveBeenCalledTimes(2));
  });

  it('puts the old order back in the cache when one call fails', async () => {
    let release: () => void = () => undefined;
    const gate = new Promise<void>((resolve) => {
      release = resolve;
    });
    api.updateAcademyTag.mockImplementation(async (_academy: number, id: number) => {
      await gate;
      if (id === 3) throw new Error('refused');
      return {};
    });
    const client = open();
    const user = userEvent.setup();
    await screen.findByRole('table');
    await user.click(screen.getByRole('button', { name: 'tags.reorder' }));
    dragFirstToLast();
    await user.click(screen.getByRole('button', { name: 'tags.saveOrder' }));

    // While the calls run the cache already shows the new order.
    await waitFor(() => expect(api.updateAcademyTag).toHaveBeenCalledTimes(3));
    const optimistic = client.getQueryData<Tag[]>(materialKeys.tags(1, true))!;
    expect(optimistic.find((t) => t.id === 1)?.display_order).toBe(2);

    api.getTags.mockImplementation(() => new Promise(() => undefined));
    release();
    expect(await screen.findByRole('alertdialog', { name: 'common:toast.error' })).toHaveTextContent('tags.reorderFailed');
    const restored = client.getQueryData<Tag[]>(materialKeys.tags(1, true))!;
    expect(restored.map((t) => [t.id, t.display_order])).toEqual(TAGS.map((t) => [t.id, t.display_order]));
    // Still in reorder mode, to try again.
    expect(screen.getByRole('button', { name: 'tags.saveOrder' })).toBeInTheDocument();
  });
});
