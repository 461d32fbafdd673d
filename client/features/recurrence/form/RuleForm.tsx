import { useEffect, useMemo, useRef, useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { Alert } from '@/components/ui/alert/alertStore';
import { Field } from '@/components/ui/Field';
import { OptionPicker, type PickerOption } from '@/components/ui/OptionPicker';
import { StickyButton } from '@/components/ui/StickyButton';
import { TextField } from '@/components/ui/TextField';
import type { Address } from '@/features/academies/addressTypes';
import type { Sport } from '@/features/belts/types';
import { RequiredMaterialsField } from '@/features/classes/edit/RequiredMaterialsField';
import { DIFFICULTIES, type Difficulty } from '@/features/classes/types';
import type { RecurrenceRule } from '../types';
import { RecurrencePreviewCalendar } from './RecurrencePreviewCalendar';
import { RuleScheduleFields } from './RuleScheduleFields';
import { RuleStaffFields } from './RuleStaffFields';
import { MAX_COUNT, MAX_DURATION, MAX_INTERVAL, previewRule, validateRule, type RuleFormErrors, type RuleFormValues } from './ruleFormRules';
import { useRuleFormStore } from './ruleFormStore';
import { useRuleSave } from './useRuleSave';
import styles from './RuleForm.module.css';

const NO_SPORT = 0;
const NO_DIFFICULTY = '';

export interface RuleFormProps {
  /** "new" or the rule id: values kept for one key are not shown for another. */
  formKey: string;
  initial: () => RuleFormValues;
  academyId: number;
  sports: readonly Sport[];
  addresses: readonly Address[];
  timeZone: string;
  stored?: RecurrenceRule;
  redirectTo?: string | null;
}

export function RuleForm({ formKey, initial, academyId, sports, addresses, timeZone, stored, redirectTo }: RuleFormProps) {
  const { t } = useTranslation(['classes', 'common']);
  const values = useRuleFormStore((s) => (s.key === formKey ? s.values : null));
  const [errors, setErrors] = useState<RuleFormErrors>({});
  const formRef = useRef<HTMLFormElement>(null);
  const { save, saving } = useRuleSave({ academyId, ruleId: stored?.id, redirectTo });

  useEffect(() => {
    useRuleFormStore.getState().open(formKey, initial);
    // `initial` is read once per key: later renders must not reset the form.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [formKey]);
  // Closed for good (not left for a picker): forget the values.
  useEffect(
    () => () => {
      if (!useRuleFormStore.getState().away) useRuleFormStore.getState().clear();
    },
    [],
  );

  const edit = <F extends keyof RuleFormValues>(field: F, value: RuleFormValues[F]) => {
    useRuleFormStore.getState().edit(field, value);
    setErrors((current) => (field in current ? { ...current, [field]: undefined } : current));
  };

  const sportOptions = useMemo<PickerOption<number>[]>(() => {
    const options = sports.map((s) => ({ value: s.id, label: s.name }));
    const current = stored?.sport;
    if (current && !options.some((o) => o.value === current.id)) options.push({ value: current.id, label: current.name ?? '' });
    return [{ value: NO_SPORT, label: t('ruleForm.noSport') }, ...options];
  }, [sports, stored, t]);

  const difficultyOptions = useMemo<PickerOption<Difficulty | typeof NO_DIFFICULTY>[]>(
    () => [
      { value: NO_DIFFICULTY, label: t('ruleForm.noDifficulty') },
      ...DIFFICULTIES.map((d) => ({ value: d, label: t(`classScreen.difficulty.${d}`) })),
    ],
    [t],
  );

  const preview = useMemo(() => (values ? previewRule(values, stored?.id) : null), [values, stored]);

  if (!values || !preview) return null;

  const errorText = (field: keyof RuleFormValues) => {
    const key = errors[field as keyof RuleFormErrors];
    return key ? t(`ruleForm.errors.${key}`, { maxInterval: MAX_INTERVAL, maxDuration: MAX_DURATION, max: MAX_COUNT }) : undefined;
  };

  const chooseSport = (id: number) => {
    const sportId = id === NO_SPORT ? null : id;
    const storedSport = stored?.sport_id ?? stored?.sport?.id ?? null;
    if (sportId === null && storedSport !== null && values.sportId !== null) {
      Alert.alert(t('ruleForm.removeSportTitle'), t('ruleForm.removeSportMessage'), [
        { text: t('common:buttons.cancel'), style: 'cancel' },
        { text: t('ruleForm.removeSportConfirm'), style: 'destructive', onPress: () => edit('sportId', null) },
      ]);
      return;
    }
    edit('sportId', sportId);
  };

  const submit = (event: FormEvent) => {
    event.preventDefault();
    const found = validateRule(values, new Date());
    setErrors(found);
    if (Object.keys(found).length > 0) {
      // Bring the first refused field into view once its message is drawn.
      const form = event.currentTarget as HTMLFormElement;
      requestAnimationFrame(() => form.querySelector('[aria-invalid="true"], [data-rule-error]')?.scrollIntoView?.({ block: 'center' }));
      return;
    }
    void save(values);
  };

  return (
    <>
      <div className={styles.scroll}>
        <div className={styles.body}>
          <form ref={formRef} className={styles.form} onSubmit={submit} noValidate>
            <section className={styles.section}>
              <h2 className={styles.sectionTitle}>{t('ruleForm.sections.details')}</h2>
              <TextField
                id="rule-title"
                label={t('ruleForm.title')}
                placeholder={t('ruleForm.titlePlaceholder')}
                value={values.title}
                error={errorText('title')}
                onChange={(event) => edit('title', event.target.value)}
              />
              <Field id="rule-description" label={t('ruleForm.description')}>
                {(control) => (
                  <textarea
                    {...control}
                    className={styles.textarea}
                    placeholder={t('ruleForm.descriptionPlaceholder')}
                    value={values.description}
                    onChange={(event) => edit('description', event.target.value)}
                  />
                )}
              </Field>
              <div className={styles.twoColumns}>
                <OptionPicker label={t('ruleForm.sport')} placeholder={t('ruleForm.noSport')} options={sportOptions} value={values.sportId ?? NO_SPORT} onChange={chooseSport} />
                <OptionPicker
                  label={t('ruleForm.difficulty')}
                  placeholder={t('ruleForm.noDifficulty')}
                  options={difficultyOptions}
                  value={values.difficulty ?? NO_DIFFICULTY}
                  onChange={(d) => edit('difficulty', d === NO_DIFFICULTY ? null : d)}
                />
              </div>
              <RequiredMaterialsField items={values.requiredMaterials} onChange={(items) => edit('requiredMaterials', items)} />
            </section>

            <RuleStaffFields academyId={academyId} values={values} addresses={addresses} stored={stored} edit={edit} />

            <section className={styles.section}>
              <h2 className={styles.sectionTitle}>{t('ruleForm.sections.access')}</h2>
              <label className={styles.switchRow}>
                <span className={styles.switchTexts}>
                  <span className={styles.switchTitle}>{t('ruleForm.subscription')}</span>
                  <span className={styles.switchHint}>{t('ruleForm.subscriptionHelp')}</span>
                </span>
                <input
                  type="checkbox"
                  role="switch"
                  className={styles.switch}
                  checked={values.needSubscription}
                  onChange={(event) => edit('needSubscription', event.target.checked)}
                />
              </label>
            </section>

            <RuleScheduleFields values={values} errorText={errorText} edit={edit} />

            <RecurrencePreviewCalendar rule={preview} timeZone={timeZone} />
          </form>
        </div>
      </div>
      <StickyButton
        title={stored ? t('ruleForm.update') : t('ruleForm.create')}
        loading={saving}
        onPress={() => formRef.current?.requestSubmit()}
      />
    </>
  );
}
