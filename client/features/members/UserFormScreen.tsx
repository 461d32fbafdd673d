import { useMemo, useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { DatePicker } from '@/components/ui/datePicker/DatePicker';
import { Field } from '@/components/ui/Field';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { PhoneInput } from '@/components/ui/PhoneInput';
import { TextField } from '@/components/ui/TextField';
import { useUserAcademies } from '@/features/academies/queries';
import { AnalyticsEvents, track } from '@/services/analytics';
import { MemberPhotoField } from './MemberPhotoField';
import { useManagedMemberPhoto, useSaveAccount, useSaveManagedMember } from './queries';
import type { Gender } from './types';
import { accountBody, managedMemberBody, validateUserForm, type UserFormErrors, type UserFormValues } from './userFormRules';
import styles from './Members.module.css';

const GENDERS: readonly Gender[] = ['male', 'female', 'other'];
const ROLES = ['Student', 'Professor', 'Owner'] as const;
/** Where the birthday picker opens when no date is set. */
const BIRTHDAY_OPENS_ON = new Date(2000, 6, 15);

const FIELDS: readonly (keyof UserFormValues)[] = [
  'firstName',
  'lastName',
  'email',
  'password',
  'phoneNumber',
  'birthday',
  'country',
  'gender',
  'weightCategory',
  'beltColor',
  'role',
  'academyId',
];

/**
 * Creates or edits a member. Owners create managed members (no login); the
 * login mode creates accounts with an e-mail and a password.
 */
export function UserFormScreen() {
  const { t } = useTranslation(['members', 'common']);
  const [params] = useSearchParams();
  const id = Number(params.get('id'));
  const editing = Number.isInteger(id) && id > 0;
  const canToggleManaged = params.get('canToggleManaged') !== 'false';
  const hideAcademySelection = params.get('hideAcademySelection') === 'true';
  const defaultAcademyId = Number(params.get('defaultAcademyId')) || null;
  const [managed, setManaged] = useState(params.get('isManaged') === 'true');
  const [values, setValues] = useState<UserFormValues>(() => {
    const initial = Object.fromEntries(FIELDS.map((field) => [field, params.get(field) ?? ''])) as unknown as UserFormValues;
    if (!initial.role) initial.role = 'Student';
    if (!initial.academyId && defaultAcademyId) initial.academyId = String(defaultAcademyId);
    return initial;
  });
  const [errors, setErrors] = useState<UserFormErrors>({});
  const [photo, setPhoto] = useState<Blob | string | null>(null);
  const [photoUrl, setPhotoUrl] = useState<string | null>(params.get('profilePictureUrl'));
  const academyId = defaultAcademyId ?? (Number(values.academyId) || null);
  const saveManaged = useSaveManagedMember();
  const saveAccount = useSaveAccount();
  const changePhoto = useManagedMemberPhoto(academyId ?? 0, editing ? id : 0);
  const dismiss = useDismiss();
  const academies = useUserAcademies();

  const set = (field: keyof UserFormValues) => (value: string) => setValues((current) => ({ ...current, [field]: value }));
  const title = useMemo(() => (editing ? t('form.editTitle') : t('form.createTitle')), [editing, t]);

  const pickPhoto = (picked: Blob | string) => {
    setPhotoUrl(typeof picked === 'string' ? picked : URL.createObjectURL(picked));
    if (!editing) {
      setPhoto(picked);
      return;
    }
    changePhoto.mutate(picked, { onError: () => Alert.alert(t('actions.errorTitle'), t('form.photoFailed')) });
  };

  const removePhoto = () => {
    setPhotoUrl(null);
    if (!editing) setPhoto(null);
    else changePhoto.mutate(null, { onError: () => Alert.alert(t('actions.errorTitle'), t('form.photoFailed')) });
  };

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const found = validateUserForm(values, { managed, creating: !editing });
    setErrors(found);
    if (Object.keys(found).length > 0) return;
    try {
      if (managed) {
        if (academyId === null) {
          Alert.alert(t('actions.errorTitle'), t('form.noAcademy'));
          return;
        }
        await saveManaged.mutateAsync({ academyId, userId: editing ? id : undefined, data: managedMemberBody(values), photo });
        if (!editing) void track(AnalyticsEvents.USER_CREATED_BY_OWNER, { role: 'Student', is_managed: true });
        Alert.alert(t('form.doneTitle'), editing ? t('form.managedUpdated') : t('form.managedCreated'), [{ onPress: dismiss }]);
      } else {
        const accountAcademyId = values.academyId ? Number(values.academyId) : academyId;
        if (!editing && accountAcademyId === null) {
          Alert.alert(t('actions.errorTitle'), t('form.noAcademy'));
          return;
        }
        await saveAccount.mutateAsync({ userId: editing ? id : undefined, academyId: accountAcademyId ?? 0, data: accountBody(values) });
        if (!editing) void track(AnalyticsEvents.USER_CREATED_BY_OWNER, { role: values.role, is_managed: false });
        Alert.alert(t('form.doneTitle'), editing ? t('form.accountUpdated') : t('form.accountCreated'), [{ onPress: dismiss }]);
      }
    } catch (failure) {
      const fallback = editing ? t('form.updateFailed') : t('form.createFailed');
      Alert.alert(t('actions.errorTitle'), failure instanceof Error && failure.message ? failure.message : fallback);
    }
  };

  const error = (field: keyof UserFormValues) => (errors[field] ? t(errors[field]!) : null);

  return (
    <div className={styles.screen}>
      <ModalHeader title={title} />
      <form className={`${styles.body} ${styles.narrow}`} onSubmit={submit} noValidate>
        {canToggleManaged ? (
          <label className={styles.switchRow}>
            <input type="checkbox" checked={managed} onChange={(event) => setManaged(event.target.checked)} />
            <span>
              <strong>{t('form.managedToggle')}</strong>
              <br />
              <span className={styles.muted}>{t('form.managedToggleHint')}</span>
            </span>
          </label>
        ) : null}
        {managed && !editing ? <p className={styles.muted}>{t('form.managedNote')}</p> : null}
        {managed ? <MemberPhotoField url={photoUrl} onPick={pickPhoto} onRemove={removePhoto} busy={changePhoto.isPending} /> : null}
        <TextField id="member-first-name" label={t('form.firstName')} value={values.firstName} error={error('firstName')} onChange={(event) => set('firstName')(event.target.value)} />
        <TextField id="member-last-name" label={t('form.lastName')} value={values.lastName} error={error('lastName')} onChange={(event) => set('lastName')(event.target.value)} />
        {!managed ? (
          <TextField id="member-email" type="email" label={t('form.email')} value={values.email} error={error('email')} onChange={(event) => set('email')(event.target.value)} />
        ) : null}
        {!managed && !editing ? (
          <TextField id="member-password" type="password" autoComplete="new-password" label={t('form.password')} value={values.password} error={error('password')} onChange={(event) => set('password')(event.target.value)} />
        ) : null}
        <PhoneInput label={t('form.phone')} value={values.phoneNumber} onChange={set('phoneNumber')} />
        <DatePicker label={t('form.birthday')} value={values.birthday || null} onChange={set('birthday')} error={error('birthday') ?? undefined} defaultDate={BIRTHDAY_OPENS_ON} />
        <TextField id="member-country" label={t('form.country')} value={values.country} onChange={(event) => set('country')(event.target.value)} />
        <Field id="member-gender" label={t('form.gender')}>
          {(control) => (
            <select className={styles.select} {...control} value={values.gender} onChange={(event) => set('gender')(event.target.value)}>
              <option value="">{t('form.notSpecified')}</option>
              {GENDERS.map((gender) => (
                <option key={gender} value={gender}>
                  {t(`gender.${gender}`)}
                </option>
              ))}
            </select>
          )}
        </Field>
        <TextField id="member-weight" label={t('form.weightCategory')} value={values.weightCategory} onChange={(event) => set('weightCategory')(event.target.value)} />
        {!managed ? (
          <Field id="member-role" label={t('form.role')}>
            {(control) => (
              <select className={styles.select} {...control} value={values.role} onChange={(event) => set('role')(event.target.value)}>
                {ROLES.map((role) => (
                  <option key={role} value={role}>
                    {t(`roles.${role.toLowerCase()}`)}
                  </option>
                ))}
              </select>
            )}
          </Field>
        ) : null}
        {!managed && !hideAcademySelection ? (
          <Field id="member-academy" label={t('form.academy')}>
            {(control) => (
              <select className={styles.select} {...control} value={values.academyId} onChange={(event) => set('academyId')(event.target.value)}>
                <option value="">{t('form.noAcademyChoice')}</option>
                {academies.academies.map(({ academy }) => (
                  <option key={academy.id} value={academy.id}>
                    {academy.name}
                  </option>
                ))}
              </select>
            )}
          </Field>
        ) : null}
        <Button type="submit" title={t('common:buttons.save')} loading={saveManaged.isPending || saveAccount.isPending} />
      </form>
    </div>
  );
}
