import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes } from 'react-router';
import { useToastStore } from '@/components/ui/toast/toastStore';
import type { Grade, Sport } from '@/features/belts/types';
import { useReferenceDataStore } from '@/stores/referenceDataStore';
import { useSignupGraduationsStore } from '@/stores/signupGraduationsStore';
import { GraduationFormScreen } from './GraduationFormScreen';

const api = vi.hoisted(() => ({
  getSports: vi.fn(),
  getGradesBySport: vi.fn(),
  createGraduation: vi.fn(),
  updateGraduation: vi.fn(),
  track: vi.fn(),
}));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string) => key }),
}));
vi.mock('@/features/belts/api', () => ({
  sportsApi: { getSports: api.getSports },
  gradesApi: { getGradesBySport: api.getGradesBySport },
  federationsApi: { getFederations: vi.fn() },
}));
vi.mock('./api', () => ({
  graduationsApi: { createGraduation: api.createGraduation, updateGraduation: api.updateGraduation },
}));
vi.mock('@/features/members/queries', () => ({ useUser: () => ({ data: { id: 12, birthday: '1990-04-02' }, isLoading: false }) }));
vi.mock('./queries', async (original) => ({
  ...(await original<typeof import('./queries')>()),
}));
vi.mock('@/services/analytics', async (original) => ({
  ...(await original<typeof import('@/services/analytics')>()),
  track: api.track,
}));

const bjj: Sport = { id: 1, name: 'Jiu-jitsu', slug: 'jjb', canGraduate: true };
const grades: Grade[] = [
  { id: 1, code: 'White', name: 'White', stripes: 0, isChildGrade: true, isAdultGrade: true, primaryColor: '#FFF' },
  { id: 2, code: 'Grey', name: 'Grey', stripes: 0, isChildGrade: true, primaryColor: '#999' },
  ...[0, 1, 2, 3, 4].map((stripes) => ({
    id: 10 + stripes,
    code: 'Blue',
    name: 'Blue',
    stripes,
    isAdultGrade: true,
    primaryColor: '#00F',
  })),
];

function open(query: string) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <MemoryRouter initialEntries={['/', `/graduation-form?${query}`]} initialIndex={1}>
        <Routes>
          <Route path="/" element={<p>underneath</p>} />
          <Route path="/graduation-form" element={<GraduationFormScreen />} />
        </Routes>
      </MemoryRouter>
    </QueryClientProvider>,
  );
}

const user = userEvent.setup();

async function choose(field: string, option: string) {
  await user.click(await screen.findByRole('button', { name: field }));
  const dialog = await screen.findByRole('dialog', { name: field });
  await user.click(within(dialog).getByRole('option', { name: option }));
}

const save = () => screen.getByRole('button', { name: 'common:buttons.save' });

beforeEach(() => {
  vi.clearAllMocks();
  useReferenceDataStore.setState({ sports: null, gradesBySlug: {} });
  useSignupGraduationsStore.getState().clearGraduations();
  useToastStore.setState({ toasts: [] });
  api.getSports.mockResolvedValue([bjj, { id: 2, name: 'Yoga', slug: 'yoga', canGraduate: false }]);
  api.getGradesBySport.mockResolvedValue(grades);
});

// Many clicks through real dialogs: slow on a busy machine, so a generous limit.
describe('GraduationFormScreen', { timeout: 30_000 }, () => {
  it('offers stripes only for a belt that has them, and saves a new graduation', async () => {
    api.createGraduation.mockResolvedValue({ id: 99 });
    open('userId=12&dateAwarded=2026-03-01T00:00:00.000Z');
    expect(save()).toBeDisabled();

    await choose('form.sport', 'Jiu-jitsu');
    await waitFor(() => expect(screen.getByRole('button', { name: 'form.belt' })).toBeEnabled());
    await choose('form.belt', 'Blue');
    const stripes = screen.getByRole('radiogroup', { name: 'form.stripes' });
    expect(within(stripes).getAllByRole('radio').map((pill) => pill.textContent)).toEqual(['0', '1', '2', '3', '4']);
    await user.click(within(stripes).getByRole('radio', { name: '2' }));

    // A belt without stripes hides the selector and starts again from 0.
    await choose('form.belt', 'White');
    expect(screen.queryByRole('radiogroup')).toBeNull();
    await choose('form.belt', 'Blue');
    expect(within(screen.getByRole('radiogroup')).getByRole('radio', { name: '0' })).toHaveAttribute('aria-checked', 'true');
    await user.click(within(screen.getByRole('radiogroup')).getByRole('radio', { name: '2' }));

    await user.type(screen.getByRole('textbox', { name: 'form.awardedBy' }), ' Prof. Ana ');
    await user.click(save());

    await waitFor(() => expect(api.createGraduation).toHaveBeenCalledTimes(1));
    expect(api.createGraduation).toHaveBeenCalledWith(12, 'jjb', {
      sportId: 1,
      beltColor: 'Blue',
      stripes: 2,
      dateAwarded: '2026-03-01T00:00:00.000Z',
      awardedBy: 'Prof. Ana',
    });
    expect(api.track).toHaveBeenCalledWith('graduation_awarded', { user_id: 12, new_grade: 'Blue', stripes: 2 });
    expect(await screen.findByText('underneath')).toBeInTheDocument();
    expect(useToastStore.getState().toasts[0]).toMatchObject({ type: 'success', message: 'form.added' });
  });

  it('clears an adult belt when the child category is chosen', async () => {
    open('userId=12&dateAwarded=2026-03-01T00:00:00.000Z');
    await choose('form.sport', 'Jiu-jitsu');
    await waitFor(() => expect(screen.getByRole('button', { name: 'form.belt' })).toBeEnabled());
    await choose('form.belt', 'Blue');
    expect(save()).toBeEnabled();

    await user.click(screen.getByRole('button', { name: 'form.belt' }));
    await user.click(screen.getByRole('tab', { name: 'form.categoryChild' }));
    const dialog = screen.getByRole('dialog', { name: 'form.belt' });
    expect(within(dialog).getAllByRole('option').map((option) => option.textContent)).toEqual(['White', 'Grey']);
    await user.keyboard('{Escape}');

    await waitFor(() => expect(screen.getByRole('button', { name: 'form.belt' })).toHaveTextContent('form.beltPlaceholder'));
    expect(save()).toBeDisabled();
  });

  it('opens an edited child belt on the child tab and updates without an analytics event', async () => {
    api.updateGraduation.mockRejectedValueOnce(new Error('Server says no')).mockResolvedValueOnce({ id: 5 });
    open('userId=12&graduationId=5&sportId=1&beltColor=Grey&stripes=0&dateAwarded=2018-01-01T00:00:00.000Z&notes=Kids%20class');
    await waitFor(() => expect(screen.getByRole('button', { name: 'form.belt' })).toHaveTextContent('Grey'));
    // Born 1990, but a child-only belt opens the child list.
    await user.click(screen.getByRole('button', { name: 'form.belt' }));
    expect(screen.getByRole('tab', { name: 'form.categoryChild' })).toHaveAttribute('aria-selected', 'true');
    await user.keyboard('{Escape}');
    await user.click(save());
    await waitFor(() =>
      expect(useToastStore.getState().toasts[0]).toMatchObject({ type: 'error', title: 'form.updateFailed', message: 'Server says no' }),
    );
    expect(screen.queryByText('underneath')).toBeNull();

    await user.click(save());
    expect(await screen.findByText('underneath')).toBeInTheDocument();
    expect(api.updateGraduation).toHaveBeenLastCalledWith(12, 5, {
      sportId: 1,
      beltColor: 'Grey',
      stripes: 0,
      dateAwarded: '2018-01-01T00:00:00.000Z',
      notes: 'Kids class',
    });
    expect(api.track).not.toHaveBeenCalled();
  });

  it('keeps a sign-up graduation in memory without calling the server', async () => {
    open('mode=signup&birthday=2015-01-01&dateAwarded=2024-09-01T00:00:00.000Z');
    await choose('form.sport', 'Jiu-jitsu');
    await waitFor(() => expect(screen.getByRole('button', { name: 'form.belt' })).toBeEnabled());
    // Born 2015: the child belts come first.
    await user.click(screen.getByRole('button', { name: 'form.belt' }));
    expect(screen.getByRole('tab', { name: 'form.categoryChild' })).toHaveAttribute('aria-selected', 'true');
    await user.click(within(screen.getByRole('dialog')).getByRole('option', { name: 'Grey' }));
    await user.click(save());

    expect(await screen.findByText('underneath')).toBeInTheDocument();
    expect(useSignupGraduationsStore.getState().graduations).toEqual([
      expect.objectContaining({ sportId: 1, sportSlug: 'jjb', sportName: 'Jiu-jitsu', beltColor: 'Grey', gradeName: 'Grey', stripes: 0 }),
    ]);
    expect(api.createGraduation).not.toHaveBeenCalled();
    expect(api.track).not.toHaveBeenCalled();
  });
});
