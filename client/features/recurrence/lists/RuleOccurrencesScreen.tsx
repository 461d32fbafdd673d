import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useParams } from 'react-router';
import { calendarClearOutline, helpCircleOutline } from 'ionicons/icons';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { EmptyState, ErrorState, ListSkeleton } from '@/components/ui/list/ListStates';
import { ListView } from '@/components/ui/list/ListView';
import { OwnerClassRow } from '@/features/classes/owner/OwnerClassRow';
import type { ClassRecord } from '@/features/classes/types';
import { formatRecurrencePattern, formatRecurrenceSummary } from '../format';
import { useClassesByRule, useOwnerRecurrenceRules } from '../queries';
import { splitStoredClasses, STORED_CLASS_FILTERS, type StoredClassFilter } from './storedClassFilter';
import { ruleTitle } from './ruleText';
import { useRuleContext } from './useRuleContext';
import styles from './Lists.module.css';

const EMPTY_KEYS: Record<StoredClassFilter, string> = {
  all: 'ruleOccurrences.emptyAll',
  upcoming: 'ruleOccurrences.emptyUpcoming',
  past: 'ruleOccurrences.emptyPast',
};

/** The classes a rule has stored so far, opened from the owner's timetable. */
export function RuleOccurrencesScreen() {
  const { t } = useTranslation(['classes', 'common']);
  const navigate = useNavigate();
  const { id } = useParams();
  const ruleId = Number(id);
  const known = Number.isInteger(ruleId) && ruleId > 0;
  const { academyId, format } = useRuleContext();
  const rules = useOwnerRecurrenceRules(academyId);
  const rule = rules.data?.find((r) => r.id === ruleId);
  const classes = useClassesByRule(rule ? academyId : null, rule ? ruleId : null);
  const [filter, setFilter] = useState<StoredClassFilter>('all');
  const split = useMemo(() => (classes.data ? splitStoredClasses(classes.data) : undefined), [classes.data]);

  const title = t('ruleOccurrences.title');
  if (!known || (rules.data && !rule)) {
    return (
      <div className={styles.screen}>
        <DetailHeader title={title} />
        <div className={styles.body}>
          <EmptyState title={t('ruleOccurrences.notFound')} icon={helpCircleOutline} />
        </div>
      </div>
    );
  }
  if (!rule) {
    return (
      <div className={styles.screen}>
        <DetailHeader title={title} />
        <div className={styles.body}>
          {rules.isError ? <ErrorState error={rules.error} onRetry={() => void rules.refetch()} /> : <ListSkeleton rows={3} />}
        </div>
      </div>
    );
  }

  const summary = formatRecurrenceSummary(rule, format);
  const header = (
    <>
      <section className={styles.section}>
        <h2 className={styles.heading}>{ruleTitle(rule, t('ruleList.untitled'))}</h2>
        <p className={styles.muted}>{formatRecurrencePattern(rule, format)}</p>
        {summary ? <p className={styles.muted}>{summary}</p> : null}
      </section>
      <div className={styles.tabs} role="tablist">
        {STORED_CLASS_FILTERS.map((f) => (
          <button
            key={f}
            type="button"
            role="tab"
            aria-selected={filter === f}
            className={`${styles.tab} ${filter === f ? styles.tabOn : ''}`}
            onClick={() => setFilter(f)}
          >
            {t(`ruleOccurrences.filters.${f}`, { count: split?.[f].length ?? 0 })}
          </button>
        ))}
      </div>
    </>
  );

  return (
    <div className={styles.screen}>
      <DetailHeader title={title} />
      <div className={styles.body}>
        <ListView<ClassRecord>
          header={header}
          items={split?.[filter]}
          keyOf={(k) => k.id}
          renderItem={(k) => <OwnerClassRow item={k} onOpen={(c) => navigate(`/owner/classes/${c.id}`)} />}
          error={classes.isError ? classes.error : undefined}
          onRetry={() => void classes.refetch()}
          empty={{ title: t(EMPTY_KEYS[filter]), message: t('ruleOccurrences.emptyMessage'), icon: calendarClearOutline }}
        />
      </div>
    </div>
  );
}
