import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { useToastStore } from '@/components/ui/toast/toastStore';
import { track } from '@/services/analytics';
import { ApiError } from '@/services/http/apiError';
import { useRatingPromptStore } from '../promptStore';
import { RatingPromptModal } from './RatingPromptModal';

const ratings = vi.hoisted(() => ({ rateClassMaterial: vi.fn() }));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string, o?: { count?: number }) => (o?.count ? `${key}:${o.count}` : key), i18n: { language: 'fr' } }),
}));
vi.mock('../api', () => ({ materialRatingsApi: ratings }));
vi.mock('@/services/analytics', async (original) => ({
  ...(await original<typeof import('@/services/analytics')>()),
  track: vi.fn(),
}));

function open() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false }, mutations: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <ThemeProvider>
        <MemoryRouter initialEntries={['/before', `/rating-prompt-modal?materialId=3&classId=7&title=${encodeURIComponent('Kimura & grip')}`]} initialIndex={1}>
          <Routes>
            <Route path="/rating-prompt-modal" element={<RatingPromptModal />} />
            <Route path="*" element={<p data-testid="back" />} />
          </Routes>
        </MemoryRouter>
      </ThemeProvider>
    </QueryClientProvider>,
  );
}

beforeEach(() => {
  vi.clearAllMocks();
  useRatingPromptStore.setState({ dismissedPrompts: [] });
  useToastStore.getState().clear();
});

describe('RatingPromptModal', { timeout: 30_000 }, () => {
  it('records the dismissal when closed', async () => {
    open();
    expect(screen.getByText('Kimura & grip')).toBeInTheDocument();
    await userEvent.setup().click(screen.getByRole('button', { name: 'common:accessibility.closeLabel' }));
    expect(await screen.findByTestId('back')).toBeInTheDocument();
    expect(useRatingPromptStore.getState().dismissedPrompts).toEqual(['3-7']);
  });

  it('keeps the prompt on failure, then thanks, reports and closes on success', async () => {
    ratings.rateClassMaterial.mockRejectedValueOnce(new ApiError('Too late', 400)).mockResolvedValueOnce(null);
    open();
    const user = userEvent.setup();
    await user.click(screen.getByRole('button', { name: 'criteria.relevance: common.starButton:4' }));
    await user.click(screen.getByRole('button', { name: 'form.submit' }));
    await waitFor(() => expect(useToastStore.getState().toasts[0]).toMatchObject({ type: 'error', message: 'Too late' }));
    expect(useRatingPromptStore.getState().dismissedPrompts).toEqual([]);

    await user.click(screen.getByRole('button', { name: 'form.submit' }));
    expect(await screen.findByTestId('back')).toBeInTheDocument();
    expect(track).toHaveBeenCalledWith('material_rated', { material_id: 3, class_id: 7, rating: 4 });
    expect(useToastStore.getState().toasts.at(-1)).toMatchObject({ type: 'success', title: 'prompt.toastTitle' });
    expect(useRatingPromptStore.getState().dismissedPrompts).toEqual(['3-7']);
  });
});
