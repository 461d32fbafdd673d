import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { Field } from '@/components/ui/Field';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { TextField } from '@/components/ui/TextField';
import { refreshUserProfile } from '@/features/auth/sessionActions';
import { addressListErrors, addDraft, type AddressDraft, type AddressListError } from '@/features/addresses/addressListRules';
import { AddressArrayManager } from '@/features/addresses/AddressArrayManager';
import { placeFieldsOf } from '@/features/addresses/places';
import { useUpdateProfile } from '@/features/users/queries';
import { AnalyticsEvents, track } from '@/services/analytics';
import { useProfileStore } from '@/stores/profileStore';
import { isValidAcademyEmail, normalizeLinks, type LinkField, type Links } from './formRules';
import { useCreateDraftAcademy } from './queries';
import { AcademySize } from './types';
import { AcademyPicturesField } from './AcademyPicturesField';
import { SportChips } from './SportChips';
import { uploadAcademyPicture, type AcademyPicture } from './pictures';
import type { CroppedImage } from '@/stores/imageCropperStore';
import styles from './AcademyScreens.module.css';

const ADDRESS_BOUNDS = { min: 1, max: 20 };

const SIZE_LABEL_KEYS: Record<AcademySize, string> = {
  [AcademySize.Small]: 'sizes.small',
  [AcademySize.Medium]: 'sizes.medium',
  [AcademySize.Large]: 'sizes.large',
  [AcademySize.ExtraLarge]: 'sizes.extraLarge',
};

const LINK_ERROR_KEYS: Record<LinkField, string> = {
  website: 'create.websiteInvalid',
  instagram_url: 'create.instagramInvalid',
  facebook_url: 'create.facebookInvalid',
};

type FieldName = 'name' | 'size' | LinkField | 'email' | 'personalPhone' | 'birthday';

export interface CreateAcademyScreenProps {
  /** Inside the owner's onboarding: no header or end screen of its own; the onboarding goes on. */
  onboarding?: { onCreated: () => void; onFailed: (message: string | null) => void };
}

export function CreateAcademyScreen({ onboarding }: CreateAcademyScreenProps = {}) {
  const { t } = useTranslation(['academy', 'common']);
  const navigate = useNavigate();
  const user = useProfileStore((state) => state.user);
  // Asked once, from what the account lacked when the form opened.
  const [asksPersonal] = useState(() => !user?.phoneNumber || !user?.birthday);
  const [form, setForm] = useState(() => ({
    name: '',
    description: '',
    size: '',
    phone: '',
    email: '',
    personalPhone: user?.phoneNumber ?? '',
    birthday: (user?.birthday ?? '').slice(0, 10),
  }));
  const [sportIds, setSportIds] = useState<number[]>([]);
  const [links, setLinks] = useState<Links>({ website: '', instagram_url: '', facebook_url: '' });
  const [addresses, setAddresses] = useState<AddressDraft[]>(() => addDraft([], ADDRESS_BOUNDS));
  const [errors, setErrors] = useState<Partial<Record<FieldName, string>>>({});
  const [addressErrors, setAddressErrors] = useState<AddressListError[]>([]);
  const [done, setDone] = useState(false);
  // Sent once the academy exists: there is nothing to attach them to before.
  const [pictures, setPictures] = useState<Partial<Record<AcademyPicture, CroppedImage>>>({});
  const createDraft = useCreateDraftAcademy();
  const updateProfile = useUpdateProfile();
  const busy = createDraft.isPending || updateProfile.isPending;

  const setField = (field: keyof typeof form) => (event: { target: { value: string } }) =>
    setForm((current) => ({ ...current, [field]: event.target.value }));
  const setLink = (field: LinkField) => (event: { target: { value: string } }) =>
    setLinks((current) => ({ ...current, [field]: event.target.value }));

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const found: Partial<Record<FieldName, string>> = {};
    if (!form.name.trim()) found.name = t('create.nameRequired');
    if (!form.size) found.size = t('create.sizeRequired');
    const normalized = normalizeLinks(links);
    if (Object.keys(normalized.links).length === 0 && normalized.invalid.length === 0) found.website = t('create.linkRequired');
    for (const field of normalized.invalid) found[field] = t(LINK_ERROR_KEYS[field]);
    if (form.email.trim() && !isValidAcademyEmail(form.email)) found.email = t('create.emailInvalid');
    if (asksPersonal && !form.personalPhone.trim()) found.personalPhone = t('create.phoneRequired');
    if (asksPersonal && !form.birthday) found.birthday = t('create.birthdayRequired');
    const listErrors = addressListErrors(addresses);
    setErrors(found);
    setAddressErrors(listErrors);
    if (Object.keys(found).length > 0 || listErrors.length > 0) return;

    try {
      if (asksPersonal) await updateProfile.mutateAsync({ phoneNumber: form.personalPhone.trim(), birthday: form.birthday });
      const academy = await createDraft.mutateAsync({
        name: form.name.trim(),
        description: form.description.trim(),
        size: form.size as AcademySize,
        ...normalized.links,
        ...(form.phone.trim() ? { phone: form.phone.trim() } : {}),
        ...(form.email.trim() ? { email: form.email.trim() } : {}),
        ...(sportIds.length > 0 ? { sportIds } : {}),
        addresses: addresses.map((draft) => ({
          ...placeFieldsOf(draft.place!),
          name: draft.name.trim(),
          description: draft.description,
          is_primary: draft.is_primary,
        })),
      });
      void track(AnalyticsEvents.ACADEMY_CREATED, {
        academy_id: academy.id,
        academy_name: academy.name,
        size: academy.size ?? form.size,
        sport_id: sportIds[0] ?? 0,
      });
      try {
        await refreshUserProfile();
      } catch (error) {
        console.warn('[Academies] profile not refreshed after creation', error);
      }
      for (const [picture, image] of Object.entries(pictures) as [AcademyPicture, CroppedImage][]) {
        try {
          await uploadAcademyPicture(academy.id, picture, image.blob ?? image.uri);
        } catch (error) {
          // The academy stands without it; the picture can be sent again from its settings.
          console.warn('[Academies] picture not sent after creation', error);
          Alert.alert(t('errors.title'), t('pictures.failedAfterCreate'));
        }
      }
      if (onboarding) onboarding.onCreated();
      else setDone(true);
    } catch (failure) {
      const message = failure instanceof Error && failure.message ? failure.message : null;
      if (onboarding) onboarding.onFailed(message);
      else Alert.alert(t('errors.title'), message ?? t('create.failed'));
    }
  };

  if (done) {
    return (
      <div className={styles.screen}>
        <div className={styles.centered} role="status">
          <h1 className={styles.title}>{t('create.doneTitle')}</h1>
          <p className={styles.hint}>{t('create.doneMessage')}</p>
          <Button title={t('common:buttons.ok')} onClick={() => navigate('/(app)/(tabs)', { replace: true })} />
        </div>
      </div>
    );
  }

  return (
    <div className={styles.screen}>
      {onboarding ? null : <ModalHeader title={t('create.title')} />}
      <form className={styles.body} onSubmit={submit} noValidate>
        <div className={styles.section}>
          <TextField id="academy-name" label={t('fields.name')} value={form.name} error={errors.name} onChange={setField('name')} />
          <Field label={t('fields.description')} id="academy-description">
            {(control) => (
              <textarea className={styles.textarea} {...control} value={form.description} onChange={setField('description')} />
            )}
          </Field>
          <Field label={t('fields.size')} id="academy-size" error={errors.size}>
            {(control) => (
              <select className={styles.select} {...control} value={form.size} onChange={setField('size')}>
                <option value="">{t('create.sizePlaceholder')}</option>
                {Object.values(AcademySize).map((size) => (
                  <option key={size} value={size}>
                    {t(SIZE_LABEL_KEYS[size])}
                  </option>
                ))}
              </select>
            )}
          </Field>
        </div>
        <div className={styles.section}>
          <h2 className={styles.sectionTitle}>{t('create.linksTitle')}</h2>
          <TextField id="academy-website" label={t('fields.website')} placeholder={t('fields.websitePlaceholder')} value={links.website} error={errors.website} onChange={setLink('website')} inputMode="url" />
          <TextField id="academy-instagram" label={t('fields.instagram')} placeholder={t('fields.instagramPlaceholder')} value={links.instagram_url} error={errors.instagram_url} onChange={setLink('instagram_url')} />
          <TextField id="academy-facebook" label={t('fields.facebook')} placeholder={t('fields.facebookPlaceholder')} value={links.facebook_url} error={errors.facebook_url} onChange={setLink('facebook_url')} />
        </div>
        <AcademyPicturesField
          urls={{ photo: pictures.photo?.uri ?? '', cover: pictures.cover?.uri ?? '' }}
          onPick={(picture, image) => setPictures((current) => ({ ...current, [picture]: image }))}
          onRemove={(picture) => setPictures(({ [picture]: _dropped, ...rest }) => rest)}
        />
        <AddressArrayManager value={addresses} onChange={setAddresses} bounds={ADDRESS_BOUNDS} errors={addressErrors} />
        <SportChips value={sportIds} onChange={setSportIds} />
        <div className={styles.section}>
          <h2 className={styles.sectionTitle}>{t('create.contactTitle')}</h2>
          <TextField id="academy-phone" label={t('fields.phone')} type="tel" value={form.phone} onChange={setField('phone')} />
          <TextField id="academy-email" label={t('fields.email')} type="email" value={form.email} error={errors.email} onChange={setField('email')} />
        </div>
        {asksPersonal ? (
          <div className={styles.section}>
            <p className={styles.hint}>{t('create.personalIntro')}</p>
            <TextField id="personal-phone" label={t('create.personalPhone')} type="tel" autoComplete="tel" value={form.personalPhone} error={errors.personalPhone} onChange={setField('personalPhone')} />
            <TextField id="personal-birthday" label={t('create.birthday')} type="date" value={form.birthday} error={errors.birthday} onChange={setField('birthday')} />
          </div>
        ) : null}
        <Button type="submit" title={t('create.submit')} size="large" fullWidth loading={busy} />
      </form>
    </div>
  );
}
