import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes } from 'react-router';
import { useToastStore } from '@/components/ui/toast/toastStore';
import { conditionFormHref } from './conditions';
import { ConditionFormScreen } from './ConditionFormScreen';

const api = vi.hoisted(() => ({ setUserCondition: vi.fn() }));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string) => key }),
}));
vi.mock('./api', () => ({ userConditionApi: { setUserCondition: api.setUserCondition, getUserCondition: vi.fn() } }));
vi.mock('@/features/auth/sessionActions', () => ({ refreshUserProfile: vi.fn(() => Promise.resolve()) }));

function open(href: string) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false }, mutations: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <MemoryRouter initialEntries={['/', href]} initialIndex={1}>
        <Routes>
          <Route path="/" element={<p>underneath</p>} />
          <Route path="/condition-form" element={<ConditionFormScreen />} />
        </Routes>
      </MemoryRouter>
    </QueryClientProvider>,
  );
}

describe('ConditionFormScreen', () => {
  beforeEach(() => api.setUserCondition.mockReset());
  
  it('saves only once a condition is chosen, sends a blank note as null and goes back', async () => {
    api.setUserCondition.mockResolvedValue({ condition: 'tired', description: null });
    open(conditionFormHref(9, null, null));
    const save = screen.getByRole('button', { name: 'common:buttons.save' });
    expect(save).toBeDisabled();

    await userEvent.click(screen.getByRole('radio', { name: 'common:condition.values.tired' }));
    await userEvent.type(screen.getByRole('textbox'), '   ');
    await userEvent.click(save);

    await waitFor(() => expect(screen.getByText('underneath')).toBeInTheDocument());
    expect(api.setUserCondition).toHaveBeenCalledWith(9, { condition: 'tired', description: null });
    expect(useToastStore.getState().toasts.at(-1)).toMatchObject({ type: 'success', message: 'conditionForm.saved' });
  });

  it('starts from the passed values, counts the characters and stays open on a failure', async () => {
    api.setUserCondition.mockRejectedValueOnce(new Error('Too long'));
    open(conditionFormHref(9, 'injured', 'Knee & ankle'));
    expect(screen.getByRole('radio', { name: 'common:condition.values.injured' })).toHaveAttribute('aria-checked', 'true');
    expect(screen.getByRole('textbox')).toHaveValue('Knee & ankle');
    expect(screen.getByText('12/500')).toBeInTheDocument();

    fireEvent.change(screen.getByRole('textbox'), { target: { value: 'x'.repeat(600) } });
    expect(screen.getByText('500/500')).toBeInTheDocument();
    await userEvent.click(screen.getByRole('button', { name: 'common:buttons.save' }));
    await waitFor(() => expect(api.setUserCondition).toHaveBeenCalledWith(9, { condition: 'injured', description: 'x'.repeat(500) }));
    expect(useToastStore.getState().toasts.at(-1)).toMatchObject({ type: 'error', message: 'Too long' });
    expect(screen.queryByText('underneath')).not.toBeInTheDocument();
  });

  it('closes on Escape', async () => {
    open(conditionFormHref(9, null, null));
    await userEvent.keyboard('{Escape}');
    expect(screen.getByText('underneath')).toBeInTheDocument();
  });
});
