import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter } from 'react-router';
import { useAlertStore } from '@/components/ui/alert/alertStore';
import { useToastStore } from '@/components/ui/toast/toastStore';
import type { Sport } from '@/features/belts/types';
import { useProfessorSelectorStore } from '@/stores/professorSelectorStore';
import type { RecurrenceRule } from '../types';
import { RuleForm } from './RuleForm';
import { newRuleValues, ruleValues } from './ruleFormRules';

const api = vi.hoisted(() => ({ createRecurrenceRule: vi.fn(), updateRecurrenceRule: vi.fn() }));
const analytics = vi.hoisted(() => ({ track: vi.fn() }));

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string) => key, i18n: { language: 'en' } }),
}));
vi.mock('../api', () => ({ recurrenceApi: api }));
vi.mock('@/services/analytics', () => ({
  AnalyticsEvents: { RECURRENCE_RULE_CREATED: 'recurrence_rule_created', CLASS_EDITED: 'class_edited' },
  track: analytics.track,
}));
vi.mock('@/features/members/queries', () => ({
  useAcademyUsersCall: () => ({ data: { data: [{ id: 9, firstName: 'Sophie', lastName: 'Girard' }] } }),
}));

const JJB: Sport = { id: 2, name: 'Jiu-jitsu', slug: 'jjb', canGraduate: true };

function open(props: { stored?: RecurrenceRule } = {}) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false }, mutations: { retry: false } } });
  const initial = () => (props.stored ? ruleValues(props.stored) : newRuleValues(new Date(), { sportIds: [JJB.id] }));
  const view = (
    <QueryClientProvider client={client}>
      <MemoryRouter>
        <RuleForm
          formKey={props.stored ? `rule:${props.stored.id}` : 'new'}
          initial={initial}
          academyId={1}
          sports={[JJB]}
          addresses={[]}
          timeZone="Europe/Paris"
          stored={props.stored}
        />
      </MemoryRouter>
    </QueryClientProvider>
  );
  return { ...render(view), view };
}

const click = (name: string) => userEvent.click(screen.getByRole('button', { name }));

describe('the rule editor', () => {
  beforeEach(() => {
    api.createRecurrenceRule.mockReset();
    api.updateRecurrenceRule.mockReset();
    analytics.track.mockReset();
  });

  it('refuses a rule without title or days, then creates it with what was typed', async () => {
    api.createRecurrenceRule.mockResolvedValue({ id: 31 });
    open();
    await click('ruleForm.create');
    expect(screen.getByText('ruleForm.errors.titleRequired')).toBeInTheDocument();
    expect(screen.getByText('ruleForm.errors.daysRequired')).toBeInTheDocument();
    expect(screen.getByText('ruleForm.errors.untilRequired')).toBeInTheDocument();
    expect(api.createRecurrenceRule).not.toHaveBeenCalled();

    await userEvent.type(screen.getByLabelText('ruleForm.title'), 'Fundamentals');
    await click('common:recurrence.days.WE');
    await click('common:recurrence.days.MO');
    await userEvent.click(screen.getByRole('radio', { name: 'ruleForm.endModes.count' }));
    const count = screen.getByLabelText('ruleForm.count');
    await userEvent.type(count, '101');
    await click('ruleForm.create');
    expect(screen.getByText('ruleForm.errors.countMax')).toBeInTheDocument();
    await userEvent.clear(count);
    await userEvent.type(count, '8');
    await click('ruleForm.create');

    await waitFor(() => expect(api.createRecurrenceRule).toHaveBeenCalledTimes(1));
    expect(api.createRecurrenceRule).toHaveBeenCalledWith(
      1,
      expect.objectContaining({ title: 'Fundamentals', frequency: 'weekly', by_day: ['MO', 'WE'], count: 8, until: null, sport_id: 2 }),
    );
    expect(analytics.track).toHaveBeenCalledWith('recurrence_rule_created', { frequency: 'weekly', days_of_week: ['MO', 'WE'], sport_id: 2 });
    expect(useToastStore.getState().toasts.at(-1)).toMatchObject({ type: 'success', message: 'ruleForm.created' });
  });

  it('keeps the form while the professor picker stands in for it, and takes the picked professor', async () => {
    const first = open();
    await userEvent.type(screen.getByLabelText('ruleForm.title'), 'No-gi');
    await click('ruleForm.professor');
    first.unmount();
    useProfessorSelectorStore.getState().onSelect?.(9);
    open();
    expect(screen.getByLabelText('ruleForm.title')).toHaveValue('No-gi');
    expect(screen.getByRole('button', { name: 'ruleForm.professor' })).toHaveTextContent('Sophie Girard');
  });

  it('asks before removing the sport of a stored rule, and keeps the server refusal on screen', async () => {
    api.updateRecurrenceRule.mockRejectedValue(new Error('Unknown sport'));
    const stored = { id: 7, title: 'Kids', frequency: 'weekly', interval: 1, start_date: '2026-03-02T17:00:00Z', by_day: ['TU'], sport_id: 2 } as RecurrenceRule;
    open({ stored });
    await userEvent.click(screen.getByRole('button', { name: /ruleForm.sport/ }));
    await userEvent.click(screen.getByRole('option', { name: 'ruleForm.noSport' }));
    const alert = useAlertStore.getState().current;
    expect(alert).toMatchObject({ title: 'ruleForm.removeSportTitle', message: 'ruleForm.removeSportMessage' });
    useAlertStore.getState().dismiss();
    act(() => alert?.buttons[1].onPress?.());

    await click('ruleForm.update');
    await waitFor(() => expect(api.updateRecurrenceRule).toHaveBeenCalled());
    expect(api.updateRecurrenceRule).toHaveBeenCalledWith(1, 7, expect.objectContaining({ sport_id: null, until: null, count: null }));
    expect(useToastStore.getState().toasts.at(-1)).toMatchObject({ type: 'error', message: 'Unknown sport' });
    expect(screen.getByLabelText('ruleForm.title')).toHaveValue('Kids');
  });
});
