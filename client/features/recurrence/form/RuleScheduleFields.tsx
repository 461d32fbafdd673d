import { useTranslation } from 'react-i18next';
import { DatePicker } from '@/components/ui/datePicker/DatePicker';
import { FREQUENCIES } from '../types';
import { ChoiceRow } from './ChoiceRow';
import { DayToggles } from './DayToggles';
import { NumberField } from './NumberField';
import { DEFAULT_DURATION, DEFAULT_INTERVAL, END_MODES, type RuleFormValues } from './ruleFormRules';
import styles from './RuleForm.module.css';

interface Props {
  values: RuleFormValues;
  errorText: (field: keyof RuleFormValues) => string | undefined;
  edit: <F extends keyof RuleFormValues>(field: F, value: RuleFormValues[F]) => void;
}

/** When the sessions happen: frequency, interval, start, duration, days, capacity and end. */
export function RuleScheduleFields({ values, errorText, edit }: Props) {
  const { t } = useTranslation(['classes', 'common']);
  // The unit in the label is always plural ("Interval (weeks)"); the help says it in a sentence.
  const unit = t(`common:recurrence.frequency.${values.frequency}`, { count: 2 });
  return (
    <section className={styles.section}>
      <h2 className={styles.sectionTitle}>{t('ruleForm.sections.schedule')}</h2>
      <div>
        <ChoiceRow
          label={t('ruleForm.frequency')}
          options={FREQUENCIES.map((f) => ({ value: f, label: t(`ruleFormat.short.${f}`) }))}
          value={values.frequency}
          onChange={(f) => edit('frequency', f)}
        />
        <p className={styles.hint}>{t('ruleForm.frequencyHelp')}</p>
      </div>
      <NumberField
        id="rule-interval"
        label={t('ruleForm.interval', { unit })}
        value={values.interval}
        emptyValue={DEFAULT_INTERVAL}
        onChange={(n) => edit('interval', n ?? DEFAULT_INTERVAL)}
        error={errorText('interval')}
        hint={t(`ruleForm.intervalHelp.${values.frequency}`, { count: values.interval })}
      />
      <div className={styles.twoColumns}>
        <DatePicker
          mode="datetime"
          label={t('ruleForm.start')}
          value={values.startDate}
          onChange={(iso) => edit('startDate', iso)}
          error={errorText('startDate')}
        />
        <NumberField
          id="rule-duration"
          label={t('ruleForm.duration')}
          value={values.durationMin}
          emptyValue={DEFAULT_DURATION}
          onChange={(n) => edit('durationMin', n ?? DEFAULT_DURATION)}
          error={errorText('durationMin')}
        />
      </div>
      {values.frequency === 'weekly' ? (
        <DayToggles value={values.byDay} onChange={(days) => edit('byDay', days)} error={errorText('byDay')} />
      ) : null}
      <NumberField
        id="rule-capacity"
        label={t('ruleForm.maxCapacity')}
        placeholder={t('ruleForm.maxCapacityPlaceholder')}
        value={values.maxCapacity}
        emptyValue={null}
        onChange={(n) => edit('maxCapacity', n)}
        error={errorText('maxCapacity')}
      />
      <ChoiceRow
        label={t('ruleForm.end')}
        options={END_MODES.map((mode) => ({ value: mode, label: t(`ruleForm.endModes.${mode}`) }))}
        value={values.endMode}
        onChange={(mode) => edit('endMode', mode)}
      />
      {values.endMode === 'date' ? (
        <DatePicker
          mode="date"
          label={t('ruleForm.until')}
          value={values.until}
          onChange={(iso) => edit('until', iso)}
          error={errorText('until')}
        />
      ) : null}
      {values.endMode === 'count' ? (
        <NumberField
          id="rule-count"
          label={t('ruleForm.count')}
          value={values.count}
          emptyValue={null}
          onChange={(n) => edit('count', n)}
          error={errorText('count')}
        />
      ) : null}
    </section>
  );
}
