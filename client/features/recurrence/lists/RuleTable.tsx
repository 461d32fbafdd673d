import type { MouseEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { createOutline, peopleOutline, trashOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { DataTable, type Column } from '@/components/ui/table/DataTable';
import type { SortState } from '@/components/ui/table/sorting';
import { formatShortRecurrence, formatTimeRange, type FormatContext } from '../format';
import { isRuleActive } from '../recurrenceUtils';
import type { RecurrenceRule } from '../types';
import type { RuleSortKey } from './ruleOrder';
import { RULE_DEFAULT_DURATION_MIN } from './RuleCard';
import { placeName, professorName, ruleTitle } from './ruleText';
import type { RuleActions } from './useRuleActions';
import styles from './Lists.module.css';

interface Props {
  rules: readonly RecurrenceRule[];
  format: FormatContext;
  actions: RuleActions;
  sort: SortState<RuleSortKey> | null;
  onSort: (key: RuleSortKey) => void;
}

/** The timetable on wide windows: one row per rule, sortable columns, a row opens its stored classes. */
export function RuleTable({ rules, format, actions, sort, onSort }: Props) {
  const { t } = useTranslation(['classes', 'common']);
  const now = new Date();
  // The buttons of a row act on their own; the row itself opens the rule's classes.
  const only = (run: () => void) => (event: MouseEvent) => {
    event.stopPropagation();
    run();
  };

  const columns: Column<RecurrenceRule, RuleSortKey>[] = [
    {
      id: 'title',
      title: t('ruleList.columns.title'),
      sortKey: 'title',
      cell: (rule) => <span className={styles.cellTitle}>{ruleTitle(rule, t('ruleList.recurringClass'))}</span>,
    },
    { id: 'sport', title: t('ruleList.columns.sport'), sortKey: 'sport', cell: (rule) => rule.sport?.name || '-' },
    {
      id: 'recurrence',
      title: t('ruleList.columns.recurrence'),
      sortKey: 'day',
      cell: (rule) => <span className={styles.nowrap}>{formatShortRecurrence(rule, format) || '-'}</span>,
    },
    {
      id: 'time',
      title: t('ruleList.columns.time'),
      sortKey: 'time',
      cell: (rule) => (
        <span className={styles.nowrap}>{formatTimeRange(rule.start_date, rule.duration_min || RULE_DEFAULT_DURATION_MIN, format.timeZone) || '-'}</span>
      ),
    },
    {
      id: 'duration',
      title: t('ruleList.columns.duration'),
      sortKey: 'duration',
      align: 'end',
      cell: (rule) => <span className={styles.nowrap}>{rule.duration_min ? t('ruleList.minutes', { count: rule.duration_min }) : '-'}</span>,
    },
    { id: 'professor', title: t('ruleList.columns.professor'), sortKey: 'professor', cell: (rule) => professorName(rule) || '-' },
    { id: 'place', title: t('ruleList.columns.location'), sortKey: 'place', cell: (rule) => placeName(rule) || '-' },
    {
      id: 'status',
      title: t('ruleList.columns.status'),
      sortKey: 'status',
      cell: (rule) =>
        isRuleActive(rule, now, format.timeZone) ? (
          <span className={`${styles.badge} ${styles.badgeActive}`}>{t('ruleList.active')}</span>
        ) : (
          <span className={`${styles.badge} ${styles.badgeFinished}`}>{t('ruleList.finished')}</span>
        ),
    },
    {
      id: 'actions',
      title: t('ruleList.columns.actions'),
      align: 'end',
      cell: (rule) => (
        // Keys too: the row answers Enter and Space by opening the classes.
        <span className={styles.rowActions} onKeyDown={(event) => event.stopPropagation()}>
          <button type="button" className={styles.iconButton} title={t('ruleList.autoEnroll')} aria-label={t('ruleList.autoEnroll')} onClick={only(() => actions.autoEnroll(rule))}>
            <Icon icon={peopleOutline} size={16} />
          </button>
          <button type="button" className={styles.iconButton} title={t('common:buttons.edit')} aria-label={t('common:buttons.edit')} onClick={only(() => actions.edit(rule))}>
            <Icon icon={createOutline} size={16} />
          </button>
          <button
            type="button"
            className={`${styles.iconButton} ${styles.iconButtonDanger}`}
            title={t('common:buttons.delete')}
            aria-label={t('common:buttons.delete')}
            onClick={only(() => actions.confirmDelete(rule))}
          >
            <Icon icon={trashOutline} size={16} />
          </button>
        </span>
      ),
    },
  ];

  return (
    <DataTable<RecurrenceRule, RuleSortKey>
      label={t('ruleList.title')}
      columns={columns}
      rows={rules}
      rowKey={(rule) => rule.id}
      onRowPress={actions.openClasses}
      sort={sort}
      onSort={onSort}
    />
  );
}
