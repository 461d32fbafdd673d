import { useId } from 'react';
import { useTranslation } from 'react-i18next';
import { DAYS_OF_WEEK, type DayOfWeek } from '../types';
import { toggleDay } from './ruleFormRules';
import styles from './RuleForm.module.css';

/** The weekdays of a weekly rule, Monday first, each switched on and off. */
export function DayToggles({ value, onChange, error }: { value: DayOfWeek[]; onChange: (days: DayOfWeek[]) => void; error?: string }) {
  const { t } = useTranslation(['classes', 'common']);
  const labelId = useId();
  return (
    <div>
      <p id={labelId} className={styles.label}>
        {t('ruleForm.days')}
      </p>
      <div className={styles.days} role="group" aria-labelledby={labelId}>
        {DAYS_OF_WEEK.map((day) => (
          <button
            key={day}
            type="button"
            className={styles.day}
            aria-pressed={value.includes(day)}
            aria-label={t(`common:recurrence.days.${day}`)}
            onClick={() => onChange(toggleDay(value, day))}
          >
            {t(`common:recurrence.daysShort.${day}`)}
          </button>
        ))}
      </div>
      {error ? (
        <p className={styles.error} data-rule-error>
          {error}
        </p>
      ) : null}
    </div>
  );
}
