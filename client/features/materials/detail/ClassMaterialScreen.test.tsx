import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { useProfileStore } from '@/stores/profileStore';
import type { Material } from '../types';
import { ClassMaterialScreen } from './ClassMaterialScreen';

const api = vi.hoisted(() => ({ getClassMaterials: vi.fn(), getMaterial: vi.fn() }));
const classes = vi.hoisted(() => ({ getClassById: vi.fn() }));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string) => key, i18n: { language: 'fr' } }),
}));
vi.mock('../api', () => ({ materialsApi: api }));
vi.mock('@/features/classes/api', () => ({ classesApi: classes }));

const STORED: Material = {
  id: 7,
  title: 'Kimura depuis la garde',
  content: 'Le texte du serveur',
  youtube_link: null,
  web_link: 'example.org/kimura',
  tagV2: [{ id: 1, label: 'Soumission' }],
  created_at: '2024-03-05T10:00:00Z',
};

function open(address: string) {
  useProfileStore.setState({
    user: { id: 4, academy_id: 1, user_roles: [{ academy_id: 1, role: 'Student', status: 'validated' }] } as never,
    activeAcademyId: 1,
  });
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <ThemeProvider>
        <MemoryRouter initialEntries={[address]}>
          <Routes>
            <Route path="/materials/:id" element={<ClassMaterialScreen />} />
          </Routes>
        </MemoryRouter>
      </ThemeProvider>
    </QueryClientProvider>,
  );
}

const forged = encodeURIComponent(JSON.stringify({ ...STORED, title: 'Route copy', content: 'Forged text' }));

beforeEach(() => {
  vi.clearAllMocks();
  classes.getClassById.mockResolvedValue({ id: 3, is_enrolled: true, enrollment_status: 'attended' });
});

describe('ClassMaterialScreen', { timeout: 30_000 }, () => {
  it("shows the class's stored material, never the copy passed in the address", async () => {
    api.getClassMaterials.mockResolvedValue([STORED]);
    open(`/materials/7?classId=3&material=${forged}`);
    expect(await screen.findByText('Le texte du serveur')).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Kimura depuis la garde' })).toBeInTheDocument();
    expect(screen.queryByText('Forged text')).toBeNull();
    expect(screen.getByRole('button', { name: 'https://example.org/kimura' })).toBeInTheDocument();
    expect(api.getMaterial).not.toHaveBeenCalled();
  });

  it('says the material is missing when the class does not hold it, whatever the address carries', async () => {
    api.getClassMaterials.mockResolvedValue([]);
    open(`/materials/7?classId=3&material=${forged}`);
    expect(await screen.findByText('detail.notFoundTitle')).toBeInTheDocument();
    expect(screen.queryByText('Forged text')).toBeNull();
  });

  it('reads the material itself outside a class', async () => {
    api.getMaterial.mockResolvedValue(STORED);
    open('/materials/7?academyId=1');
    expect(await screen.findByText('Le texte du serveur')).toBeInTheDocument();
    expect(api.getMaterial).toHaveBeenCalledWith(1, 7);
  });

  it('refuses an id that is not a number', () => {
    open('/materials/abc?classId=3');
    expect(screen.getByText('classMaterial.invalid')).toBeInTheDocument();
  });
});
