import { useEffect, useState, type FormEvent, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { informationCircleOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { DatePicker } from '@/components/ui/datePicker/DatePicker';
import { Field } from '@/components/ui/Field';
import { FormError } from '@/components/ui/FormError';
import { IconButton } from '@/components/ui/IconButton';
import { PhoneInput } from '@/components/ui/PhoneInput';
import { TextField } from '@/components/ui/TextField';
import { NewPasswordField } from '@/features/auth/PasswordField';
import { WEIGHT_CATEGORIES_SIMPLIFIED } from '@/features/competitions/weightCategories';
import {
  BIRTHDAY_PICKER_START,
  EMPTY_SIGNUP,
  GENDERS,
  SCROLL_ORDER,
  signupProblems,
  type SignupField,
  type SignupValues,
} from './signupRules';
import styles from './Signup.module.css';

export interface SignupFormProps {
  /** The member's sign-up asks gender, weight category and graduations too. */
  athlete: boolean;
  submitLabel: string;
  busy: boolean;
  error: string | null;
  onSubmit: (values: SignupValues) => void;
  /** The graduations block of the member's sign-up, and how many it holds. */
  graduations?: { count: number; render: (error: string | undefined) => ReactNode };
  /** Called with the date of birth whenever it changes. */
  onBirthdayChange?: (birthday: string) => void;
}

const FIELD_IDS: Record<SignupField, string> = {
  firstName: 'signup-first-name',
  lastName: 'signup-last-name',
  email: 'signup-email',
  phoneNumber: 'signup-phone',
  password: 'signup-password',
  birthday: 'signup-birthday',
  gender: 'signup-gender',
  weightCategory: 'signup-weight',
  graduations: 'signup-graduations',
};

function scrollToFirst(fields: SignupField[]) {
  const first = SCROLL_ORDER.find((field) => fields.includes(field));
  if (!first) return;
  const node = document.getElementById(FIELD_IDS[first]) ?? document.querySelector(`[data-field="${first}"]`);
  node?.scrollIntoView({ block: 'center', behavior: 'smooth' });
  if (node instanceof HTMLElement) node.focus({ preventScroll: true });
}

/** The sign-up form of both sign-up screens. */
export function SignupForm({ athlete, submitLabel, busy, error, onSubmit, graduations, onBirthdayChange }: SignupFormProps) {
  const { t } = useTranslation(['auth', 'validation']);
  const navigate = useNavigate();
  const [values, setValues] = useState<SignupValues>(EMPTY_SIGNUP);
  const [errors, setErrors] = useState<Partial<Record<SignupField, string>>>({});

  // A problem shown for a field goes once that field is changed.
  const clearError = (field: SignupField) =>
    setErrors((current) => {
      if (!(field in current)) return current;
      const rest = { ...current };
      delete rest[field];
      return rest;
    });

  const set = <K extends keyof SignupValues>(field: K, value: SignupValues[K]) => {
    setValues((current) => ({ ...current, [field]: value }));
    if ((Object.keys(FIELD_IDS) as string[]).includes(field)) clearError(field as SignupField);
    if (field === 'birthday') onBirthdayChange?.(value);
  };

  const graduationCount = graduations?.count ?? 0;
  useEffect(() => {
    if (graduationCount > 0) clearError('graduations');
  }, [graduationCount]);

  const submit = (event: FormEvent) => {
    event.preventDefault();
    const problems = signupProblems(values, { athlete, graduationCount: graduations ? graduations.count : null, today: new Date() });
    const texts: Partial<Record<SignupField, string>> = {};
    for (const [field, problem] of Object.entries(problems) as [SignupField, { key: string; values?: Record<string, number> }][]) {
      texts[field] = t(problem.key, problem.values);
    }
    setErrors(texts);
    if (Object.keys(texts).length > 0) {
      scrollToFirst(Object.keys(texts) as SignupField[]);
      return;
    }
    onSubmit({ ...values, email: values.email.trim(), firstName: values.firstName.trim(), lastName: values.lastName.trim() });
  };

  return (
    <form className={styles.form} onSubmit={submit} noValidate>
      <div className={styles.grid}>
        <TextField id={FIELD_IDS.firstName} label={t('signup.firstNameLabel')} autoComplete="given-name" value={values.firstName} error={errors.firstName} onChange={(e) => set('firstName', e.target.value)} />
        <TextField id={FIELD_IDS.lastName} label={t('signup.lastNameLabel')} autoComplete="family-name" value={values.lastName} error={errors.lastName} onChange={(e) => set('lastName', e.target.value)} />
        <TextField
          id={FIELD_IDS.email}
          label={t('signup.emailLabel')}
          type="email"
          autoComplete="email"
          inputMode="email"
          autoCapitalize="none"
          spellCheck={false}
          placeholder={t('login.emailPlaceholder')}
          value={values.email}
          error={errors.email}
          onChange={(e) => set('email', e.target.value)}
        />
        <div data-field="phoneNumber">
          <PhoneInput label={t('signup.phoneLabel')} value={values.phoneNumber} error={errors.phoneNumber} onChange={(value) => set('phoneNumber', value)} />
        </div>
        <div className={styles.passwordCell}>
          <NewPasswordField id={FIELD_IDS.password} label={t('signup.passwordLabel')} value={values.password} error={errors.password} onChange={(value) => set('password', value)} />
        </div>
        <div data-field="birthday">
          <DatePicker
            label={t('signup.birthdayLabel')}
            value={values.birthday}
            defaultDate={BIRTHDAY_PICKER_START}
            error={errors.birthday}
            onChange={(iso) => set('birthday', iso ? localDayOf(iso) : '')}
          />
        </div>
        {athlete ? (
          <>
            <Field label={t('signup.genderLabel')} id={FIELD_IDS.gender} error={errors.gender}>
              {(control) => (
                <select className={styles.select} {...control} value={values.gender} onChange={(e) => set('gender', e.target.value)}>
                  <option value="">{t('signup.choose')}</option>
                  {GENDERS.map((gender) => (
                    <option key={gender} value={gender}>
                      {t(`signup.genders.${gender}`)}
                    </option>
                  ))}
                </select>
              )}
            </Field>
            <div className={styles.withInfo}>
              <Field label={t('signup.weightCategoryLabel')} id={FIELD_IDS.weightCategory} error={errors.weightCategory}>
                {(control) => (
                  <select className={styles.select} {...control} value={values.weightCategory} onChange={(e) => set('weightCategory', e.target.value)}>
                    <option value="">{t('signup.choose')}</option>
                    {WEIGHT_CATEGORIES_SIMPLIFIED.map((category) => (
                      <option key={category.id} value={category.id}>
                        {category.label}
                      </option>
                    ))}
                  </select>
                )}
              </Field>
              <IconButton icon={informationCircleOutline} label={t('signup.weightInfo')} onPress={() => navigate('/weight-info')} size={22} color="var(--color-textSecondary)" />
            </div>
          </>
        ) : null}
      </div>
      {athlete && graduations ? (
        <div id={FIELD_IDS.graduations} tabIndex={-1}>
          {graduations.render(errors.graduations)}
        </div>
      ) : null}
      <p className={styles.terms}>
        {t('signup.termsText')}{' '}
        <button type="button" className={styles.inlineLink} onClick={() => navigate('/terms-of-service')}>
          {t('signup.termsLink')}
        </button>{' '}
        {t('signup.and')}{' '}
        <button type="button" className={styles.inlineLink} onClick={() => navigate('/privacy-policy')}>
          {t('signup.privacyLink')}
        </button>
      </p>
      <FormError message={error} />
      <Button type="submit" title={submitLabel} size="large" fullWidth loading={busy} />
    </form>
  );
}

/** The picker answers an instant at local midnight; the server keeps the day. */
function localDayOf(iso: string): string {
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return iso.slice(0, 10);
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}
