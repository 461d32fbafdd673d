import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { AlertHost } from '@/components/ui/alert/AlertHost';
import { useAlertStore } from '@/components/ui/alert/alertStore';
import { track } from '@/services/analytics';
import { useProfileStore } from '@/stores/profileStore';
import type { Material, Tag } from '../types';
import { MaterialFormScreen } from './MaterialFormScreen';
import { TagBrowseScreen } from '../tags/TagBrowseScreen';

const api = vi.hoisted(() => ({
  getTags: vi.fn(),
  getAcademyMaterials: vi.fn(),
  createMaterial: vi.fn(),
  updateMaterial: vi.fn(),
}));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string) => key, i18n: { language: 'fr' } }),
}));
vi.mock('../api', () => ({ materialsApi: api }));
vi.mock('@/services/analytics', async (original) => ({
  ...(await original<typeof import('@/services/analytics')>()),
  track: vi.fn(),
}));

const tag = (id: number, label: string): Tag => ({
  id,
  label,
  name: label.toLowerCase(),
  color: null,
  is_academy_tag: true,
  academy_id: 1,
  created_at: '2024-01-01T00:00:00Z',
  updated_at: '2024-01-01T00:00:00Z',
});

const STORED: Material = {
  id: 12,
  title: 'Triangle',
  content: 'Depuis la garde',
  youtube_link: 'https://youtu.be/dQw4w9WgXcQ',
  web_link: null,
  tagV2: [{ id: 1, label: 'Garde' }],
  created_at: '2024-01-01T00:00:00Z',
};

function open(address: string) {
  useProfileStore.setState({
    user: { id: 4, academy_id: 1, user_roles: [{ academy_id: 1, role: 'Owner', status: 'validated' }] } as never,
    activeAcademyId: 1,
  });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false }, mutations: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <ThemeProvider>
        <MemoryRouter initialEntries={['/home', address]} initialIndex={1}>
          <Routes>
            <Route path="/material-form" element={<MaterialFormScreen />} />
            <Route path="/tag-browse" element={<TagBrowseScreen />} />
            <Route path="*" element={<p>home</p>} />
          </Routes>
        </MemoryRouter>
        <AlertHost />
      </ThemeProvider>
    </QueryClientProvider>,
  );
}

const user = userEvent.setup();

beforeEach(() => {
  vi.clearAllMocks();
  useAlertStore.getState().dismiss();
  api.getTags.mockResolvedValue([tag(1, 'Garde'), tag(2, 'Soumission')]);
  api.getAcademyMaterials.mockResolvedValue([STORED]);
});

describe('MaterialFormScreen', { timeout: 30_000 }, () => {
  it('refuses a short title, a link of another site and no tag, and sends nothing', async () => {
    open('/material-form?mode=create');
    await user.type(screen.getByLabelText('form.title'), 'ab');
    await user.type(screen.getByLabelText('form.youtubeLink'), 'https://vimeo.com/123');
    await user.click(screen.getByRole('button', { name: 'form.create' }));
    for (const error of ['validation:material.title.minLength', 'validation:material.youtubeLink.invalid', 'validation:material.tags.required']) {
      expect(screen.getByText(error)).toBeInTheDocument();
    }
    expect(api.createMaterial).not.toHaveBeenCalled();
  });

  it('keeps what was typed while tags are chosen in the browser, and sends links with https in front', async () => {
    api.createMaterial.mockResolvedValue({ ...STORED, id: 30 });
    open('/material-form?mode=create');
    await user.type(screen.getByLabelText('form.title'), '  Kimura  ');
    await user.type(screen.getByLabelText('form.youtubeLink'), 'youtu.be/dQw4w9WgXcQ');
    await user.type(screen.getByLabelText('form.webLink'), 'bjj.example.org/kimura');
    expect(await screen.findByText('form.videoPreview')).toBeInTheDocument();

    // The browser replaces the form, as the modal routes do.
    await user.click(screen.getByRole('button', { name: 'tagPicker.browse' }));
    await user.click(await screen.findByRole('checkbox', { name: 'Soumission' }));
    await user.click(screen.getByRole('button', { name: 'tagSelector.confirm' }));

    expect(await screen.findByLabelText('form.title')).toHaveValue('  Kimura  ');
    expect(await screen.findByRole('button', { name: 'tagPicker.remove' })).toHaveTextContent('Soumission');
    await user.click(screen.getByRole('button', { name: 'form.create' }));

    await waitFor(() => expect(api.createMaterial).toHaveBeenCalledTimes(1));
    expect(api.createMaterial).toHaveBeenCalledWith(1, {
      title: 'Kimura',
      content: '',
      material_tag_ids: [2],
      youtube_link: 'https://youtu.be/dQw4w9WgXcQ',
      web_link: 'https://bjj.example.org/kimura',
    });
    expect(await screen.findByRole('alertdialog', { name: 'common:toast.success' })).toHaveTextContent('form.created');
    expect(track).toHaveBeenCalledWith('material_created', { material_type: 'text', has_video: true });
  });

  it('edits the stored material and says why when the server refuses', async () => {
    api.updateMaterial.mockRejectedValue(new Error('Title already used'));
    open('/material-form?mode=edit&id=12');
    expect(await screen.findByLabelText('form.title')).toHaveValue('Triangle');
    await user.click(screen.getByRole('button', { name: 'form.update' }));
    const alert = await screen.findByRole('alertdialog', { name: 'common:toast.error' });
    expect(alert).toHaveTextContent('Title already used');
    expect(api.updateMaterial).toHaveBeenCalledWith(1, 12, expect.objectContaining({ material_tag_ids: [1], youtube_link: 'https://youtu.be/dQw4w9WgXcQ', web_link: '' }));
  });

  it('says so when the material to edit is not in the library', async () => {
    open('/material-form?mode=edit&id=99');
    expect(await screen.findByText('detail.notFoundTitle')).toBeInTheDocument();
  });
});
