import { useTranslation } from 'react-i18next';
import { createOutline, peopleOutline, personOutline, repeatOutline, timeOutline, trashOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { formatRecurrencePattern, formatTimeRange, type FormatContext } from '../format';
import { isRuleActive } from '../recurrenceUtils';
import type { RecurrenceRule } from '../types';
import { assistantNames, professorName, ruleTitle } from './ruleText';
import type { RuleActions } from './useRuleActions';
import styles from './Lists.module.css';

// A rule without a duration is shown at the length the editor proposes.
export const RULE_DEFAULT_DURATION_MIN = 90;

/** One rule of the owner's timetable: when, who, and what can be done with it. */
export function RuleCard({ rule, format, actions }: { rule: RecurrenceRule; format: FormatContext; actions: RuleActions }) {
  const { t } = useTranslation(['classes', 'common']);
  const professor = professorName(rule);
  const assistants = assistantNames(rule);
  return (
    <article className={styles.card} data-testid="rule-card">
      <button type="button" className={styles.cardMain} onClick={() => actions.openClasses(rule)}>
        <span className={styles.cardTop}>
          <span className={styles.title} data-testid="rule-title">{ruleTitle(rule, t('ruleList.untitled'))}</span>
          {isRuleActive(rule, new Date(), format.timeZone) ? null : (
            <span className={`${styles.badge} ${styles.badgeFinished}`}>{t('ruleList.finished')}</span>
          )}
        </span>
        <span className={styles.line}>
          <Icon icon={repeatOutline} size={14} />
          {formatRecurrencePattern(rule, format)}
        </span>
        <span className={styles.line}>
          <Icon icon={timeOutline} size={14} />
          {formatTimeRange(rule.start_date, rule.duration_min || RULE_DEFAULT_DURATION_MIN, format.timeZone)}
        </span>
        <span className={styles.line}>
          <Icon icon={personOutline} size={14} />
          {professor || t('ruleList.noProfessor')}
        </span>
        {assistants ? (
          <span className={styles.line}>
            <Icon icon={peopleOutline} size={14} />
            {t('ruleList.assistants', { names: assistants })}
          </span>
        ) : null}
        <span className={styles.badges}>
          {/* The product count joins the badge once rules can be linked to products. */}
          {rule.need_subscription ? <span className={`${styles.badge} ${styles.badgeInfo}`}>{t('ruleList.subscription')}</span> : null}
          {rule.sport?.name ? <span className={styles.badge}>{rule.sport.name}</span> : null}
        </span>
      </button>
      <div className={styles.actions}>
        <button type="button" className={styles.action} onClick={() => actions.autoEnroll(rule)}>
          <Icon icon={peopleOutline} size={16} />
          {t('ruleList.autoEnroll')}
        </button>
        <button type="button" className={styles.action} onClick={() => actions.edit(rule)}>
          <Icon icon={createOutline} size={16} />
          {t('common:buttons.edit')}
        </button>
        <button type="button" className={`${styles.action} ${styles.actionDanger}`} onClick={() => actions.confirmDelete(rule)}>
          <Icon icon={trashOutline} size={16} />
          {t('common:buttons.delete')}
        </button>
      </div>
    </article>
  );
}
