import { useMemo, useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '@/components/ui/Button';
import { DatePicker } from '@/components/ui/datePicker/DatePicker';
import { Field } from '@/components/ui/Field';
import { OptionPicker, type PickerOption } from '@/components/ui/OptionPicker';
import { TextField } from '@/components/ui/TextField';
import { Toast } from '@/components/ui/toast/toastStore';
import { useAcademyAddresses } from '@/features/academies/queries';
import { useAcademyUsersCall } from '@/features/members/queries';
import { fullName } from '@/features/members/types';
import { errorMessageOr } from '@/features/profile/photo/photoPrep';
import { AnalyticsEvents, track } from '@/services/analytics';
import { formatLocaleDatetime } from '@/utils/dateLocale';
import { useUpdateClass } from '../queries';
import { personName, type ClassRecord } from '../types';
import { classDates, classEditBody, classEditValuesOf, dateNotices, type ClassEditValues } from './classEditRules';
import { RequiredMaterialsField } from './RequiredMaterialsField';
import { teachersOf } from './teachers';
import { useClassEditSchema, type ClassEditMessages } from './useClassEditSchema';
import styles from './ClassEdit.module.css';

// The same member query as the professor selector, so both share one cache entry.
const ALL_MEMBERS = { limit: 999 };
// "None" in the pickers, which hold numbers only.
const NONE = 0;

/** Edits, moves or puts back one class; `onSaved` closes the screen. */
export function ClassEditForm({ k, academyId, onSaved }: { k: ClassRecord; academyId: number | null; onSaved: () => void }) {
  const { t } = useTranslation(['classes', 'common']);
  const validate = useClassEditSchema();
  const update = useUpdateClass(academyId);
  const members = useAcademyUsersCall(academyId, ALL_MEMBERS);
  const addresses = useAcademyAddresses(academyId);
  const [values, setValues] = useState<ClassEditValues>(() => classEditValuesOf(k));
  const [errors, setErrors] = useState<ClassEditMessages>({});

  const set = <F extends keyof ClassEditValues>(field: F, value: ClassEditValues[F]) => {
    setValues((current) => ({ ...current, [field]: value }));
    setErrors((current) => (field in current ? { ...current, [field]: undefined } : current));
  };

  const { original } = classDates(k);
  const notices = dateNotices(k, values.date);

  const professorOptions = useMemo<PickerOption<number>[]>(() => {
    const options = teachersOf(members.data?.data ?? [], academyId).map((member) => ({ value: member.id, label: fullName(member) }));
    // The class's professor stays choosable even when the list has not come or no longer holds him.
    const current = k.professor;
    if (current && !options.some((option) => option.value === current.id)) options.unshift({ value: current.id, label: personName(current) });
    return [{ value: NONE, label: t('classEdit.noProfessor') }, ...options];
  }, [members.data, academyId, k.professor, t]);

  const placeOptions = useMemo<PickerOption<number>[]>(() => {
    const options = (addresses.data ?? []).map((address) => ({ value: address.id, label: address.name || address.formatted_address }));
    const current = k.address;
    if (current && !options.some((option) => option.value === current.id)) options.unshift({ value: current.id, label: current.name || current.formatted_address });
    return [{ value: NONE, label: t('classEdit.noPlace') }, ...options];
  }, [addresses.data, k.address, t]);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const found = validate(values);
    setErrors(found);
    if (Object.keys(found).length > 0) return;
    try {
      await update.mutateAsync({ classId: k.id, changes: classEditBody(k, values) });
    } catch (failure) {
      Toast.show({ type: 'error', message: errorMessageOr(failure, t('classEdit.updateFailed')) });
      return;
    }
    void track(AnalyticsEvents.CLASS_EDITED, { class_id: k.id });
    Toast.show({ type: 'success', message: t('classEdit.updated') });
    onSaved();
  };

  return (
    <form className={styles.form} onSubmit={submit} noValidate>
      <DatePicker
        mode="datetime"
        label={t('classEdit.date')}
        value={values.date}
        disabled={notices.locked}
        onChange={(iso) => set('date', iso)}
      />
      <div className={styles.dateNotes}>
        {notices.locked ? <p className={styles.muted}>{t('classEdit.dateLocked')}</p> : null}
        {notices.showOriginal && original ? (
          <>
            <p className={styles.muted}>{t('classEdit.scheduledDate', { date: formatLocaleDatetime(original) })}</p>
            {!notices.locked ? (
              <button type="button" className={styles.link} onClick={() => set('date', original)}>
                {t('classEdit.resetDate')}
              </button>
            ) : null}
          </>
        ) : null}
        {notices.notifiesStudents ? <p className={styles.warning}>{t('classEdit.notifyStudents')}</p> : null}
      </div>
      <TextField
        id="class-title"
        label={t('classEdit.title')}
        placeholder={t('classEdit.titlePlaceholder')}
        value={values.title}
        error={errors.title}
        onChange={(event) => set('title', event.target.value)}
      />
      <Field id="class-description" label={t('classEdit.description')} error={errors.description}>
        {(control) => (
          <textarea
            {...control}
            className={styles.textarea}
            placeholder={t('classEdit.descriptionPlaceholder')}
            value={values.description}
            onChange={(event) => set('description', event.target.value)}
          />
        )}
      </Field>
      <RequiredMaterialsField items={values.requiredMaterials} onChange={(items) => set('requiredMaterials', items)} />
      <OptionPicker
        label={t('classEdit.professor')}
        placeholder={t('classEdit.noProfessor')}
        options={professorOptions}
        value={values.professorId ?? NONE}
        onChange={(id) => set('professorId', id === NONE ? null : id)}
      />
      <OptionPicker
        label={t('classEdit.place')}
        placeholder={t('classEdit.noPlace')}
        options={placeOptions}
        value={values.addressId ?? NONE}
        onChange={(id) => set('addressId', id === NONE ? null : id)}
      />
      <Button type="submit" title={t('common:buttons.save')} loading={update.isPending} />
    </form>
  );
}
