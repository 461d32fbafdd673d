import { useEffect, useMemo, useRef, useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { Button } from '@/components/ui/Button';
import { DatePicker } from '@/components/ui/datePicker/DatePicker';
import { Field } from '@/components/ui/Field';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { TextField } from '@/components/ui/TextField';
import { OptionPicker } from '@/components/ui/OptionPicker';
import { getDefaultBeltCategory, type BeltCategory } from '@/features/belts/age';
import { BeltColorDot } from '@/features/belts/BeltColorDot';
import { useGraduatableSports } from '@/features/belts/queries';
import { useGradeOptions } from '@/features/belts/useGradeOptions';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { useToast } from '@/hooks/useToast';
import { AnalyticsEvents, track } from '@/services/analytics';
import { useSignupGraduationsStore } from '@/stores/signupGraduationsStore';
import {
  categoryOnceLoaded,
  graduationBody,
  readGraduationFormParams,
  validateGraduationForm,
  type GraduationFormValues,
} from './formRules';
import { useCreateGraduation, useUpdateGraduation } from './queries';
import { StripesSelector } from './StripesSelector';
import { useUser } from '@/features/members/queries';
import styles from './GraduationScreens.module.css';

const CATEGORIES: BeltCategory[] = ['adult', 'child'];

/** Adds or edits one graduation; in sign-up mode it only collects it for later. */
export function GraduationFormScreen() {
  const { t } = useTranslation(['graduations', 'common']);
  const [searchParams] = useSearchParams();
  const params = useMemo(() => readGraduationFormParams(searchParams), [searchParams]);
  const editing = params.graduationId !== null;
  const dismiss = useDismiss();
  const toast = useToast();
  useEscapeKey(dismiss);

  const user = useUser(params.signup ? null : (params.userId ?? null));
  const birthday = params.signup ? params.birthday : (user.data?.birthday ?? null);
  const sports = useGraduatableSports();
  const create = useCreateGraduation(params.userId ?? 0);
  const update = useUpdateGraduation(params.userId ?? 0);
  const addSignupGraduation = useSignupGraduationsStore((state) => state.addGraduation);

  const [values, setValues] = useState<GraduationFormValues>(params.prefill);
  const [touched, setTouched] = useState<Partial<Record<keyof GraduationFormValues, boolean>>>({});
  const [category, setCategory] = useState<BeltCategory>(() => getDefaultBeltCategory(birthday));
  const [categorySettled, setCategorySettled] = useState(false);
  const [saving, setSaving] = useState(false);

  const sport = sports.data?.find((entry) => entry.id === values.sportId);
  const belts = useGradeOptions(sport?.slug, category);
  const maxStripes = belts.getMaxStripesForCode(values.beltColor);

  // The first grade list decides the category: the edited belt's own, else the birthday's.
  const gradesLoaded = !!belts.grades && !belts.isLoading;
  useEffect(() => {
    if (categorySettled || !sport || !gradesLoaded) return;
    // The birthday comes with the user record.
    if (!params.signup && user.isLoading) return;
    const settled = categoryOnceLoaded(belts.grades ?? [], params.prefill.beltColor, editing, birthday);
    if (settled) setCategory(settled);
    setCategorySettled(true);
  }, [categorySettled, sport, gradesLoaded, belts.grades, params, editing, birthday, user.isLoading]);

  // A belt the current options no longer offer (another category, another sport) is cleared.
  const optionValues = belts.options.map((option) => option.value).join('|');
  const optionsRef = useRef(belts.options);
  optionsRef.current = belts.options;
  useEffect(() => {
    if (!categorySettled || !sport || belts.isLoading || !values.beltColor) return;
    if (!optionsRef.current.some((option) => option.value === values.beltColor)) {
      setValues((current) => ({ ...current, beltColor: '', stripes: 0 }));
    }
    // optionValues stands for the options.
  }, [optionValues, belts.isLoading, categorySettled, sport, values.beltColor]);

  const errors = validateGraduationForm(values);
  const valid = Object.keys(errors).length === 0;
  const errorOf = (field: keyof typeof errors) => (touched[field] && errors[field] ? t(errors[field]) : null);

  const change = (changes: Partial<GraduationFormValues>) => {
    setValues((current) => ({ ...current, ...changes }));
    setTouched((current) => ({ ...current, ...Object.fromEntries(Object.keys(changes).map((key) => [key, true])) }));
  };

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!valid || saving) return;
    const chosenSport = sports.data?.find((entry) => entry.id === values.sportId);
    if (!chosenSport) {
      toast.error(t('common:toast.error'));
      return;
    }
    const body = graduationBody({ ...values, sportId: chosenSport.id });
    if (params.signup) {
      addSignupGraduation({
        ...body,
        id: String(Date.now()),
        sportSlug: chosenSport.slug,
        sportName: chosenSport.name,
        gradeName: belts.getGradeLabel(body.beltColor),
      });
      toast.success(t('form.added'));
      dismiss();
      return;
    }
    if (params.userId === null) {
      toast.error(t('common:toast.error'));
      return;
    }
    setSaving(true);
    try {
      if (editing) {
        await update.mutateAsync({ graduationId: params.graduationId as number, data: body });
        toast.success(t('form.updated'));
      } else {
        await create.mutateAsync({ sportSlug: chosenSport.slug, data: body });
        void track(AnalyticsEvents.GRADUATION_AWARDED, {
          user_id: params.userId,
          new_grade: body.beltColor,
          stripes: body.stripes,
        });
        toast.success(t('form.added'));
      }
      dismiss();
    } catch (failure) {
      const message = failure instanceof Error ? failure.message : '';
      toast.error(message, editing ? t('form.updateFailed') : t('form.addFailed'));
    } finally {
      setSaving(false);
    }
  };

  const sportOptions = (sports.data ?? []).map((entry) => ({ value: entry.id, label: entry.name }));
  const beltOptions = belts.options.map((option) => {
    return {
      value: option.value,
      label: option.label,
      leading: (
        <BeltColorDot
          beltColor={option.value}
          colors={belts.getGradeColor(option.value)}
          size={18}
          outlined
          outlineColor="var(--color-border)"
        />
      ),
    };
  });

  const categoryTabs = (
    <div className={styles.tabs} role="tablist">
      {CATEGORIES.map((entry) => (
        <button
          key={entry}
          type="button"
          role="tab"
          aria-selected={entry === category}
          className={`${styles.tab} ${entry === category ? styles.tabActive : ''}`}
          onClick={() => setCategory(entry)}
        >
          {entry === 'adult' ? t('form.categoryAdult') : t('form.categoryChild')}
        </button>
      ))}
    </div>
  );

  return (
    <div className={styles.screen}>
      <ModalHeader title={editing ? t('form.titleEdit') : t('form.titleAdd')} />
      <form className={styles.body} onSubmit={submit} noValidate>
        <OptionPicker
          label={t('form.sport')}
          placeholder={t('form.sportPlaceholder')}
          options={sportOptions}
          value={values.sportId}
          error={errorOf('sportId')}
          disabled={sports.isLoading && !sports.data}
          onChange={(sportId) => change({ sportId })}
        />
        <OptionPicker
          label={t('form.belt')}
          placeholder={t('form.beltPlaceholder')}
          options={beltOptions}
          value={values.beltColor || null}
          error={errorOf('beltColor')}
          disabled={!sport || belts.isLoading}
          header={categoryTabs}
          emptyText={t('form.noBelts')}
          onChange={(beltColor) => change({ beltColor, stripes: 0 })}
        />
        {maxStripes > 0 ? (
          <Field label={t('form.stripes')}>
            {() => (
              <StripesSelector
                label={t('form.stripes')}
                value={values.stripes}
                max={maxStripes}
                disabled={saving}
                onChange={(stripes) => change({ stripes })}
              />
            )}
          </Field>
        ) : null}
        <DatePicker
          label={`${t('form.dateAwarded')} *`}
          value={values.dateAwarded}
          error={errorOf('dateAwarded') ?? undefined}
          onChange={(dateAwarded) => change({ dateAwarded })}
        />
        <TextField
          label={t('form.awardedBy')}
          placeholder={t('form.awardedByPlaceholder')}
          value={values.awardedBy}
          onChange={(event) => change({ awardedBy: event.target.value })}
        />
        <Field label={t('form.notes')}>
          {(control) => (
            <textarea
              {...control}
              className={styles.textarea}
              rows={3}
              placeholder={t('form.notesPlaceholder')}
              value={values.notes}
              onChange={(event) => change({ notes: event.target.value })}
            />
          )}
        </Field>
        <Button type="submit" title={t('common:buttons.save')} size="large" fullWidth disabled={!valid} loading={saving} />
      </form>
    </div>
  );
}
