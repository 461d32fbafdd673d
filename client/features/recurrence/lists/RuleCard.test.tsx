import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { useTranslation } from 'react-i18next';
import { MemoryRouter } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { AlertHost } from '@/components/ui/alert/AlertHost';
import i18n from '@/lib/i18n';
import { track } from '@/services/analytics';
import type { RecurrenceRule } from '../types';
import { RuleCard } from './RuleCard';
import { useRuleActions } from './useRuleActions';

const deleteRule = vi.fn(async (_id: number) => undefined);
vi.mock('../queries', () => ({ useDeleteRule: () => ({ mutateAsync: deleteRule }) }));
vi.mock('@/services/analytics', () => ({ AnalyticsEvents: { RECURRENCE_RULE_DELETED: 'recurrence_rule_deleted' }, track: vi.fn() }));

const rule: RecurrenceRule = {
  id: 42,
  title: 'Fundamentals',
  frequency: 'weekly',
  interval: 1,
  by_day: ['MO', 'WE'],
  start_date: '2026-01-05T18:00:00Z',
  duration_min: 90,
  until: '2026-02-01',
  need_subscription: true,
  assistants: [{ id: 3, firstName: 'Ana', lastName: 'Souza' }, { id: 4, firstName: 'Rui', lastName: 'Lima' }],
};

function Card() {
  const { t } = useTranslation();
  const actions = useRuleActions(1);
  return <RuleCard rule={rule} actions={actions} format={{ t: (key, options) => t(key, options ?? {}), language: 'en', timeZone: 'Europe/Paris' }} />;
}

function open() {
  render(
    <ThemeProvider>
      <MemoryRouter>
        <Card />
        <AlertHost />
      </MemoryRouter>
    </ThemeProvider>,
  );
}

const answer = async (title: string, button: string) =>
  fireEvent.click(within(await screen.findByRole('alertdialog', { name: title })).getByRole('button', { name: button }));

describe('a rule card', () => {
  beforeAll(() => i18n.changeLanguage('en'));
  afterAll(() => i18n.changeLanguage('fr'));
  beforeEach(() => vi.clearAllMocks());

  it('shows when, with whom, and that the rule is over', () => {
    open();
    const card = screen.getByTestId('rule-card');
    expect(card).toHaveTextContent('Every week on Monday and Wednesday');
    expect(card).toHaveTextContent('Assistants: Ana Souza, Rui Lima');
    expect(card).toHaveTextContent('Subscription required');
    expect(card).toHaveTextContent('Finished');
  });

  it('deletes only after the second question, then reports it', async () => {
    open();
    fireEvent.click(screen.getByRole('button', { name: 'Delete' }));
    expect(screen.getByRole('alertdialog', { name: 'Delete rule' })).toHaveTextContent('Are you sure you want to delete "Fundamentals"?');
    await answer('Delete rule', 'Continue');
    expect(deleteRule).not.toHaveBeenCalled();
    await answer('Final confirmation', 'Delete permanently');
    await waitFor(() => expect(deleteRule).toHaveBeenCalledWith(42));
    expect(track).toHaveBeenCalledWith('recurrence_rule_deleted', { rule_id: 42 });
  });

  it('keeps the rule when the second question is declined', async () => {
    open();
    fireEvent.click(screen.getByRole('button', { name: 'Delete' }));
    await answer('Delete rule', 'Continue');
    await answer('Final confirmation', 'Cancel');
    await waitFor(() => expect(screen.queryByRole('alertdialog')).toBeNull());
    expect(deleteRule).not.toHaveBeenCalled();
  });
});
