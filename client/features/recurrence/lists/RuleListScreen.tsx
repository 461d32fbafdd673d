import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { addOutline, calendarClearOutline, calendarOutline, listOutline, textOutline } from 'ionicons/icons';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { Icon } from '@/components/ui/Icon';
import { ErrorState, EmptyState, ListSkeleton } from '@/components/ui/list/ListStates';
import { ListView } from '@/components/ui/list/ListView';
import { nextSort, type SortState } from '@/components/ui/table/sorting';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { useOwnerRecurrenceRules } from '../queries';
import type { RecurrenceRule } from '../types';
import { orderRules, sortRuleRows, type RuleOrder, type RuleSortKey } from './ruleOrder';
import { RuleCard } from './RuleCard';
import { RuleTable } from './RuleTable';
import { useRuleActions } from './useRuleActions';
import { useRuleContext } from './useRuleContext';
import styles from './Lists.module.css';

/** The academy's timetable as the owner manages it: its recurring classes. */
export function RuleListScreen() {
  const { t } = useTranslation(['classes', 'common']);
  const navigate = useNavigate();
  const { isDesktop } = useResponsiveLayout();
  const { academyId, timeZone, format } = useRuleContext();
  const query = useOwnerRecurrenceRules(academyId);
  const actions = useRuleActions(academyId ?? 0);
  const [order, setOrder] = useState<RuleOrder>('day');
  const [sort, setSort] = useState<SortState<RuleSortKey> | null>(null);

  const ordered = useMemo(() => (query.data ? orderRules(query.data, order, timeZone) : undefined), [query.data, order, timeZone]);
  const rows = useMemo(() => (ordered ? sortRuleRows(ordered, sort, timeZone) : undefined), [ordered, sort, timeZone]);

  const toolbar = (
    <div className={styles.toolbar}>
      <p className={styles.count} data-testid="rule-count">
        {ordered ? t('ruleList.count', { count: ordered.length }) : null}
      </p>
      <button
        type="button"
        className={styles.toolButton}
        onClick={() => {
          setOrder(order === 'day' ? 'title' : 'day');
          setSort(null);
        }}
      >
        <Icon icon={order === 'day' ? textOutline : calendarOutline} size={16} />
        {order === 'day' ? t('ruleList.orderByTitle') : t('ruleList.orderByDay')}
      </button>
      <button type="button" className={styles.toolButton} onClick={() => navigate('/owner/classes/created-classes')}>
        <Icon icon={listOutline} size={16} />
        {t('ruleList.createdClasses')}
      </button>
      <button type="button" className={`${styles.toolButton} ${styles.toolButtonPrimary}`} onClick={() => navigate('/class-form')}>
        <Icon icon={addOutline} size={16} />
        {t('ruleList.newClass')}
      </button>
    </div>
  );
  const empty = { title: t('ruleList.emptyTitle'), message: t('ruleList.emptyMessage'), icon: calendarClearOutline };

  return (
    <div className={styles.screen}>
      <DetailHeader title={t('ruleList.title')} fullWidth />
      <div className={isDesktop ? styles.wideBody : styles.body}>
        {isDesktop ? (
          <>
            {toolbar}
            {rows === undefined ? (
              query.isError ? (
                <ErrorState error={query.error} onRetry={() => void query.refetch()} />
              ) : (
                <ListSkeleton />
              )
            ) : rows.length === 0 ? (
              <EmptyState {...empty} />
            ) : (
              <RuleTable rules={rows} format={format} actions={actions} sort={sort} onSort={(key) => setSort(nextSort(sort, key))} />
            )}
          </>
        ) : (
          <ListView<RecurrenceRule>
            header={toolbar}
            items={ordered}
            keyOf={(rule) => rule.id}
            renderItem={(rule) => <RuleCard rule={rule} format={format} actions={actions} />}
            error={query.isError ? query.error : undefined}
            onRetry={() => void query.refetch()}
            empty={empty}
          />
        )}
      </div>
    </div>
  );
}
