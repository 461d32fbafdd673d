import { useEffect, useMemo, useRef, useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '@/components/ui/Button';
import { Field } from '@/components/ui/Field';
import { OptionPicker, type PickerOption } from '@/components/ui/OptionPicker';
import { useDismiss } from '@/components/ui/navigation';
import { TextField } from '@/components/ui/TextField';
import { SkeletonPlaceholder } from '@/components/ui/SkeletonPlaceholder';
import { STAGE_ACCESS_OPTIONS, STAGE_STATUS_OPTIONS, STAGE_TYPE_OPTIONS } from '../format';
import { DateRowFields } from './DateRowFields';
import { RowsSection } from './FormRows';
import {
  hasErrors,
  mergeStored,
  newDateRow,
  rowKey,
  stageBody,
  validateStageForm,
  type ScalarField,
  type StageFormErrors,
  type StageFormValues,
} from './stageFormRules';
import { useStageSave } from './useStageSave';
import styles from './StageForm.module.css';

const NO_ACADEMY = 0;

interface Props {
  /** The workshop being edited; null to propose one. */
  stageId: number | null;
  initial: StageFormValues;
  /** The stored workshop once read (edit mode): it replaces what the address said. */
  stored: StageFormValues | null;
  academyOptions: PickerOption<number>[];
  academiesLoading: boolean;
}

export function StageForm({ stageId, initial, stored, academyOptions, academiesLoading }: Props) {
  const { t } = useTranslation(['stages', 'common']);
  const dismiss = useDismiss();
  const [values, setValues] = useState(initial);
  const [errors, setErrors] = useState<StageFormErrors>({});
  const touched = useRef(new Set<ScalarField>());
  const { save, saving } = useStageSave(stageId);
  const formRef = useRef<HTMLFormElement>(null);
  const editing = stageId !== null;
  const waitingForStored = editing && stored === null;

  useEffect(() => {
    if (stored) setValues((shown) => mergeStored(shown, stored, touched.current));
  }, [stored]);

  const edit = <F extends ScalarField>(field: F, value: StageFormValues[F]) => {
    touched.current.add(field);
    setValues((current) => ({ ...current, [field]: value }));
    setErrors((current) => (current[field as keyof StageFormErrors] ? { ...current, [field]: undefined } : current));
  };

  const clearRowError = (list: 'dates' | 'themes', key: string) =>
    setErrors((current) => {
      if (!current[list]?.[key]) return current;
      const { [key]: _cleared, ...rest } = current[list]!;
      return { ...current, [list]: rest };
    });

  const setRow = <L extends 'dates' | 'locations' | 'themes'>(list: L, key: string, changes: Partial<StageFormValues[L][number]>) => {
    setValues((current) => ({
      ...current,
      [list]: (current[list] as { key: string }[]).map((row) => (row.key === key ? { ...row, ...changes } : row)),
    }));
    if (list !== 'locations') clearRowError(list as 'dates' | 'themes', key);
  };
  const addRow = <L extends 'dates' | 'locations' | 'themes'>(list: L, row: StageFormValues[L][number]) =>
    setValues((current) => ({ ...current, [list]: [...current[list], row] }));
  const removeRow = (list: 'dates' | 'locations' | 'themes', key: string) => {
    setValues((current) => ({ ...current, [list]: (current[list] as { key: string }[]).filter((row) => row.key !== key) }));
    if (list !== 'locations') clearRowError(list, key);
  };

  const options = useMemo(
    () => ({
      status: STAGE_STATUS_OPTIONS.map((o) => ({ ...o })),
      type: STAGE_TYPE_OPTIONS.map((o) => ({ ...o })),
      access: STAGE_ACCESS_OPTIONS.map((o) => ({ ...o })),
    }),
    [],
  );

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (saving || waitingForStored) return;
    const found = validateStageForm(values);
    setErrors(found);
    if (hasErrors(found)) {
      const form = event.currentTarget as HTMLFormElement;
      requestAnimationFrame(() => form.querySelector('[aria-invalid="true"], [role="alert"]')?.scrollIntoView?.({ block: 'center' }));
      return;
    }
    void save(stageBody(values));
  };

  const errorText = (key: string | undefined) => (key ? t(`form.errors.${key}`) : undefined);

  return (
    <>
      <div className={styles.scroll}>
        <div className={styles.body}>
          <form ref={formRef} className={styles.form} onSubmit={submit} noValidate>
            <div className={styles.intro}>
              <h2 className={styles.heading}>{editing ? t('form.editSubtitle') : t('form.createSubtitle')}</h2>
              {editing ? null : <p className={styles.note}>{t('form.createNote')}</p>}
            </div>
            <TextField
              id="stage-title"
              label={t('form.title')}
              placeholder={t('form.titlePlaceholder')}
              value={values.title}
              error={errorText(errors.title)}
              onChange={(event) => edit('title', event.target.value)}
            />
            <Field id="stage-description" label={t('form.description')} error={errorText(errors.description)}>
              {(control) => (
                <textarea {...control} className={styles.textarea} value={values.description} onChange={(event) => edit('description', event.target.value)} />
              )}
            </Field>
            <TextField
              id="stage-price"
              label={t('form.price')}
              placeholder={t('form.pricePlaceholder')}
              inputMode="decimal"
              value={values.price}
              error={errorText(errors.price)}
              onChange={(event) => edit('price', event.target.value)}
            />
            <div className={styles.twoColumns}>
              <OptionPicker label={t('form.status')} placeholder={t('form.status')} options={options.status} value={values.status} onChange={(v) => edit('status', v)} />
              <OptionPicker label={t('form.type')} placeholder={t('form.type')} options={options.type} value={values.type} onChange={(v) => edit('type', v)} />
              <OptionPicker label={t('form.access')} placeholder={t('form.access')} options={options.access} value={values.access} onChange={(v) => edit('access', v)} />
              <OptionPicker
                label={t('form.academy')}
                placeholder={t('form.noAcademy')}
                options={academyOptions}
                value={values.academyId ?? NO_ACADEMY}
                disabled={academiesLoading}
                onChange={(id) => edit('academyId', id === NO_ACADEMY ? null : id)}
              />
            </div>
            <TextField
              id="stage-email"
              type="email"
              inputMode="email"
              autoComplete="email"
              label={t('form.contactEmail')}
              value={values.contactEmail}
              error={errorText(errors.contactEmail)}
              onChange={(event) => edit('contactEmail', event.target.value)}
            />
            <TextField
              id="stage-phone"
              type="tel"
              inputMode="tel"
              label={t('form.contactPhone')}
              value={values.contactPhone}
              onChange={(event) => edit('contactPhone', event.target.value)}
            />
            <TextField
              id="stage-link"
              type="url"
              inputMode="url"
              label={t('form.instructorLink')}
              value={values.instructorLink}
              error={errorText(errors.instructorLink)}
              onChange={(event) => edit('instructorLink', event.target.value)}
            />

            {waitingForStored ? (
              <div role="status" aria-busy aria-label={t('common:loading')}>
                <SkeletonPlaceholder variant="section" height={140} />
              </div>
            ) : (
              <>
                <RowsSection
                  title={t('form.dates')}
                  rows={values.dates}
                  emptyText={t('form.noDates')}
                  rowTitle={(number) => t('form.dateTitle', { number })}
                  onAdd={() => addRow('dates', newDateRow(new Date()))}
                  onRemove={(key) => removeRow('dates', key)}
                  renderRow={(row) => (
                    <DateRowFields row={row} error={errorText(errors.dates?.[row.key])} onChange={(field, iso) => setRow('dates', row.key, { [field]: iso })} />
                  )}
                />
                <RowsSection
                  title={t('form.locations')}
                  rows={values.locations}
                  emptyText={t('form.noItems')}
                  rowTitle={(number) => t('form.locationTitle', { number })}
                  onAdd={() => addRow('locations', { key: rowKey(), address: '', city: '', country: '' })}
                  onRemove={(key) => removeRow('locations', key)}
                  renderRow={(row) => (
                    <>
                      <TextField label={t('form.address')} placeholder={t('form.addressPlaceholder')} value={row.address} onChange={(e) => setRow('locations', row.key, { address: e.target.value })} />
                      <div className={styles.twoColumns}>
                        <TextField label={t('form.city')} placeholder={t('form.cityPlaceholder')} value={row.city} onChange={(e) => setRow('locations', row.key, { city: e.target.value })} />
                        <TextField label={t('form.country')} placeholder={t('form.countryPlaceholder')} value={row.country} onChange={(e) => setRow('locations', row.key, { country: e.target.value })} />
                      </div>
                    </>
                  )}
                />
                <RowsSection
                  title={t('form.topics')}
                  rows={values.themes}
                  emptyText={t('form.noItems')}
                  rowTitle={(number) => t('form.topicTitle', { number })}
                  onAdd={() => addRow('themes', { key: rowKey(), theme: '' })}
                  onRemove={(key) => removeRow('themes', key)}
                  renderRow={(row) => (
                    <Field label={t('form.topic')} error={errorText(errors.themes?.[row.key])}>
                      {(control) => (
                        <textarea
                          {...control}
                          rows={2}
                          className={`${styles.textarea} ${styles.topic}`}
                          placeholder={t('form.topicPlaceholder')}
                          value={row.theme}
                          onChange={(event) => setRow('themes', row.key, { theme: event.target.value })}
                        />
                      )}
                    </Field>
                  )}
                />
              </>
            )}
          </form>
        </div>
      </div>
      <div className={styles.bar}>
        <div className={styles.barInner}>
          <Button title={t('common:buttons.cancel')} variant="secondary" disabled={saving} onClick={dismiss} />
          <Button
            title={editing ? t('form.editSubmit') : t('form.submit')}
            loading={saving}
            disabled={saving || waitingForStored}
            onClick={() => formRef.current?.requestSubmit()}
          />
        </div>
      </div>
    </>
  );
}
