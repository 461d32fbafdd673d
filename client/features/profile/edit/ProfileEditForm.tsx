import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { informationCircleOutline } from 'ionicons/icons';
import { useNavigate } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { DatePicker } from '@/components/ui/datePicker/DatePicker';
import { IconButton } from '@/components/ui/IconButton';
import { OptionPicker, type PickerOption } from '@/components/ui/OptionPicker';
import { PhoneInput } from '@/components/ui/PhoneInput';
import { TextField } from '@/components/ui/TextField';
import { normalizeWeightCategoryId, WEIGHT_CATEGORIES_SIMPLIFIED } from '@/features/competitions/weightCategories';
import { useUpdateProfile } from '@/features/users/queries';
import type { User } from '@/features/users/types';
import { AnalyticsEvents, track } from '@/services/analytics';
import { errorMessageOr } from '../photo/photoPrep';
import { EmailField } from './EmailField';
import { MIN_AGE_YEARS, profileEditBody, profileEditValuesOf, validateProfileEdit, type ProfileEditErrors, type ProfileEditValues } from './profileEditRules';
import styles from './EditProfile.module.css';

/** Where the birthday picker opens when no date is set. */
const BIRTHDAY_OPENS_ON = new Date(2000, 6, 15);
const GENDERS = ['male', 'female'] as const;
const WEIGHT_OPTIONS: PickerOption<string>[] = WEIGHT_CATEGORIES_SIMPLIFIED.map(({ id, label }) => ({ value: id, label }));

/** The signed-in user's own data; saving sends every field at once. */
export function ProfileEditForm({ user, onSaved }: { user: User; onSaved: () => void }) {
  const { t } = useTranslation(['profile', 'common']);
  const navigate = useNavigate();
  const update = useUpdateProfile();
  const [values, setValues] = useState<ProfileEditValues>(() => {
    const initial = profileEditValuesOf(user);
    return { ...initial, weightCategory: initial.weightCategory && normalizeWeightCategoryId(initial.weightCategory) };
  });
  const [errors, setErrors] = useState<ProfileEditErrors>({});

  const set = (field: keyof ProfileEditValues) => (value: string) => {
    setValues((current) => ({ ...current, [field]: value }));
    setErrors((current) => (current[field] ? { ...current, [field]: undefined } : current));
  };
  const error = (field: keyof ProfileEditValues) => (errors[field] ? t(errors[field]!, { min: MIN_AGE_YEARS }) : null);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const found = validateProfileEdit(values);
    setErrors(found);
    if (Object.keys(found).length > 0) return;
    const body = profileEditBody(values);
    try {
      await update.mutateAsync(body);
    } catch (failure) {
      Alert.alert(t('editProfile.errorTitle'), errorMessageOr(failure, t('editProfile.updateFailed')));
      return;
    }
    void track(AnalyticsEvents.PROFILE_EDITED, { changed_fields: Object.keys(body) });
    Alert.alert(t('editProfile.successTitle'), t('editProfile.successMessage'), [{ text: t('common:buttons.ok'), onPress: onSaved }]);
  };

  const genderOptions: PickerOption<string>[] = GENDERS.map((gender) => ({ value: gender, label: t(`editProfile.genders.${gender}`) }));

  return (
    <form className={styles.form} onSubmit={submit} noValidate>
      <TextField
        id="profile-first-name"
        autoComplete="given-name"
        label={t('editProfile.firstName')}
        placeholder={t('editProfile.firstNamePlaceholder')}
        value={values.firstName}
        error={error('firstName')}
        onChange={(event) => set('firstName')(event.target.value)}
      />
      <TextField
        id="profile-last-name"
        autoComplete="family-name"
        label={t('editProfile.lastName')}
        placeholder={t('editProfile.lastNamePlaceholder')}
        value={values.lastName}
        error={error('lastName')}
        onChange={(event) => set('lastName')(event.target.value)}
      />
      <EmailField user={user} />
      <PhoneInput label={t('editProfile.phone')} value={values.phoneNumber} onChange={set('phoneNumber')} />
      <DatePicker
        label={t('editProfile.birthday')}
        placeholder={t('editProfile.birthdayPlaceholder')}
        value={values.birthday || null}
        onChange={set('birthday')}
        error={error('birthday') ?? undefined}
        defaultDate={BIRTHDAY_OPENS_ON}
      />
      <TextField
        id="profile-country"
        autoComplete="country-name"
        label={t('editProfile.country')}
        placeholder={t('editProfile.countryPlaceholder')}
        value={values.country}
        onChange={(event) => set('country')(event.target.value)}
      />
      <OptionPicker
        label={t('editProfile.gender')}
        placeholder={t('editProfile.genderPlaceholder')}
        options={genderOptions}
        value={values.gender || null}
        onChange={set('gender')}
      />
      <div className={styles.withInfo}>
        <OptionPicker
          label={t('editProfile.weightCategory')}
          placeholder={t('editProfile.weightCategoryPlaceholder')}
          options={WEIGHT_OPTIONS}
          value={values.weightCategory || null}
          onChange={set('weightCategory')}
        />
        <IconButton
          icon={informationCircleOutline}
          size={22}
          className={styles.info}
          label={t('editProfile.weightInfo')}
          onPress={() => navigate('/weight-info')}
          color="var(--color-primary)"
        />
      </div>
      <Button type="submit" fullWidth title={t('common:buttons.save')} loading={update.isPending} />
    </form>
  );
}
