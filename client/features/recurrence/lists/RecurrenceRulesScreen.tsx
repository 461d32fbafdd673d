import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { calendarClearOutline } from 'ionicons/icons';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { ListView } from '@/components/ui/list/ListView';
import { useOwnerRecurrenceRules } from '../queries';
import type { RecurrenceRule } from '../types';
import { orderRules } from './ruleOrder';
import { RuleCard } from './RuleCard';
import { useRuleActions } from './useRuleActions';
import { useRuleContext } from './useRuleContext';
import styles from './Lists.module.css';

/** The academy's rules as plain cards, in the order of the week. */
export function RecurrenceRulesScreen() {
  const { t } = useTranslation('classes');
  const { academyId, timeZone, format } = useRuleContext();
  const query = useOwnerRecurrenceRules(academyId);
  const actions = useRuleActions(academyId ?? 0);
  const rules = useMemo(() => (query.data ? orderRules(query.data, 'day', timeZone) : undefined), [query.data, timeZone]);

  return (
    <div className={styles.screen}>
      <DetailHeader title={t('ruleList.rulesTitle')} />
      <div className={styles.body}>
        <ListView<RecurrenceRule>
          items={rules}
          keyOf={(rule) => rule.id}
          renderItem={(rule) => <RuleCard rule={rule} format={format} actions={actions} />}
          error={query.isError ? query.error : undefined}
          onRetry={() => void query.refetch()}
          empty={{ title: t('ruleList.emptyTitle'), message: t('ruleList.emptyMessage'), icon: calendarClearOutline }}
        />
      </div>
    </div>
  );
}
