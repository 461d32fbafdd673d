import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { copyOutline, shareSocialOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { Field } from '@/components/ui/Field';
import { IconButton } from '@/components/ui/IconButton';
import { TextField } from '@/components/ui/TextField';
import { Toast } from '@/components/ui/toast/toastStore';
import { checkAcademyForm, type AcademyFormErrors, type AcademyFormValues } from './academyFormRules';
import { SportChips } from './SportChips';
import type { Academy, AcademyFormData } from './types';
import styles from './AcademyScreens.module.css';

const CODE_TOAST_MS = 1500;

export function formValuesOf(academy: Partial<Academy> | null | undefined): AcademyFormValues {
  return {
    name: academy?.name ?? '',
    description: academy?.description ?? '',
    phone: academy?.phone ?? '',
    email: academy?.email ?? '',
    website: academy?.website ?? '',
    instagram_url: academy?.instagram_url ?? '',
    facebook_url: academy?.facebook_url ?? '',
    sportIds: academy?.sportIds ?? academy?.sports?.map((sport) => sport.id) ?? [],
  };
}

export interface AcademyFormProps {
  initial: AcademyFormValues;
  joinCode?: string;
  /** Offered beside the join code when given: shares the invitation. */
  onShareCode?: () => void;
  submitTitle: string;
  busy?: boolean;
  onSubmit: (data: AcademyFormData) => void | Promise<void>;
}

/** Name, description, contact and links of an academy; the owner's edit screen and the administrators' form share it. */
export function AcademyForm({ initial, joinCode, onShareCode, submitTitle, busy, onSubmit }: AcademyFormProps) {
  const { t } = useTranslation('academy');
  const [values, setValues] = useState(initial);
  const [errors, setErrors] = useState<AcademyFormErrors>({});
  const set = (field: keyof AcademyFormValues) => (event: { target: { value: string } }) =>
    setValues((current) => ({ ...current, [field]: event.target.value }));

  const submit = (event: FormEvent) => {
    event.preventDefault();
    const checked = checkAcademyForm(values);
    setErrors(checked.errors);
    if (Object.keys(checked.errors).length === 0) void onSubmit(checked.data);
  };

  const copyCode = async () => {
    if (!joinCode) return;
    try {
      await navigator.clipboard.writeText(joinCode);
      Toast.show({ type: 'success', message: t('form.codeCopied'), duration: CODE_TOAST_MS });
    } catch {
      // The code stays on screen to be copied by hand.
    }
  };

  return (
    <form className={styles.body} onSubmit={submit} noValidate>
      {joinCode ? (
        <div className={styles.section}>
          <h2 className={styles.sectionTitle}>{t('form.joinCode')}</h2>
          <div className={styles.row}>
            <span className={`${styles.code} ${styles.grow}`} data-testid="join-code">
              {joinCode}
            </span>
            <IconButton icon={copyOutline} label={t('form.copyCode')} onPress={() => void copyCode()} />
            {onShareCode ? <IconButton icon={shareSocialOutline} label={t('share.button')} onPress={onShareCode} /> : null}
          </div>
        </div>
      ) : null}
      <div className={styles.section}>
        <TextField id="academy-name" label={t('fields.name')} value={values.name} error={errors.name ? t('create.nameRequired') : null} onChange={set('name')} />
        <Field label={t('fields.description')} id="academy-description">
          {(control) => <textarea className={styles.textarea} {...control} value={values.description} onChange={set('description')} />}
        </Field>
        <TextField id="academy-phone" label={t('fields.phone')} type="tel" value={values.phone} onChange={set('phone')} />
        <TextField id="academy-email" label={t('fields.email')} type="email" value={values.email} error={errors.email ? t('create.emailInvalid') : null} onChange={set('email')} />
      </div>
      <div className={styles.section}>
        <h2 className={styles.sectionTitle}>{t('create.linksTitle')}</h2>
        <TextField id="academy-website" label={t('fields.website')} placeholder={t('fields.websitePlaceholder')} value={values.website} error={errors.website ? t('form.urlInvalid') : null} onChange={set('website')} />
        <TextField id="academy-instagram" label={t('fields.instagram')} placeholder={t('fields.instagramPlaceholder')} value={values.instagram_url} error={errors.instagram_url ? t('form.instagramInvalid') : null} onChange={set('instagram_url')} />
        <TextField id="academy-facebook" label={t('fields.facebook')} placeholder={t('fields.facebookPlaceholder')} value={values.facebook_url} error={errors.facebook_url ? t('form.facebookInvalid') : null} onChange={set('facebook_url')} />
      </div>
      <SportChips value={values.sportIds} onChange={(sportIds) => setValues((current) => ({ ...current, sportIds }))} />
      <Button type="submit" title={submitTitle} size="large" fullWidth loading={busy} />
    </form>
  );
}
